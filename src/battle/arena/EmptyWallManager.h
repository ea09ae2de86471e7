#pragma once
// The outer catch wall: every car that reaches it is knocked out (no splash, no music change);
// a pixel block goes back to its pool.
#include "battle/cars/CarContact.h"
#include "engine/core/Component.h"

class EmptyWallManager : public engine::Behaviour {
public:
    void OnContactBegin(const CarContact& c);
    void OnCollisionEnter(const engine::Collision& c) override { OnContactBegin(CarContact::From(c)); }
};
