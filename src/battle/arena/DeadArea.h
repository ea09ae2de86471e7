#pragma once
// The water below the arena: every car (or obstacle) that touches it is knocked out, with a
// splash; a computer car credits its last hitter. A car found below the knock-out area or beyond
// the catch wall, which it may pass between two physics steps, is knocked out as well.
#include "battle/cars/CarContact.h"
#include "engine/core/Component.h"

class DeadArea : public engine::Behaviour {
public:
    void OnContactBegin(const CarContact& c);
    void OnCollisionEnter(const engine::Collision& c) override { OnContactBegin(CarContact::From(c)); }
    void Update() override;

    // World height below which a car is in the water; 0 reach: no wall check.
    float bottom = -1e9f;
    float wallReach = 0;
};
