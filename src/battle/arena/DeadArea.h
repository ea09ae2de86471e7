#pragma once
// The water below the arena: every car (or obstacle) that touches it is knocked out, with a
// splash; a computer car credits its last hitter.
#include "battle/cars/CarContact.h"
#include "engine/core/Component.h"

class DeadArea : public engine::Behaviour {
public:
    void OnContactBegin(const CarContact& c);
    void OnCollisionEnter(const engine::Collision& c) override { OnContactBegin(CarContact::From(c)); }
};
