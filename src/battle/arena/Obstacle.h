#pragma once
// A breakable block: kinematic until a car or another block touches it, then pushed about, and
// gone a while after the first car touched it. Listed for the computer drivers' pick-up search.
#include "battle/cars/Entity.h"

class Obstacle : public Entity {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    float destroyTime = 6;

private:
    bool touched_ = false;
};
