#pragma once
// The entry of the second island: the player's car driving in passes the sinking-island step.
// It fires once per start of that step.
#include "engine/core/Component.h"

namespace engine { class Collider; }

class Ractrack1Trigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    // Ready to fire again (the step started again).
    void Arm();
    void ResetEatFoodGuidance();
};
