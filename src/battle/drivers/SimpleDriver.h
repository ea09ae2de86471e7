#pragma once
// A plain computer driver: heads for the nearest other car and turns back toward the middle of
// its ring when it nears an edge or its ring is about to sink. It stands in for the behaviour
// trees until they drive the computer cars.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class Enemy;

class SimpleDriver : public engine::Behaviour {
public:
    void Update() override;

    float beatenTime = 0;  // seconds since the last ram

    // Where to head for goal on ring goalRing from me on ring myRing: across ring 0 by the flee
    // points (they lie where the planks meet ring 0) when the two are on different rings.
    static engine::Vector3 Waypoint(engine::Vector3 me, int myRing, engine::Vector3 goal, int goalRing);
};
