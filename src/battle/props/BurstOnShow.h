#pragma once
// Plays the particles of its object on its first frame after it is shown rather than at once:
// a copy is made and then put in place, so a burst played on showing would go off at the
// parent's origin instead of where the effect was put.
#include "engine/core/Component.h"

class BurstOnShow : public engine::Behaviour {
public:
    void OnEnable() override { pending_ = true; }
    void Update() override;

private:
    bool pending_ = false;
};
