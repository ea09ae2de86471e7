#pragma once
// A plain computer driver: heads for the nearest other car and turns back toward the middle of
// its ring when it nears an edge or its ring is about to sink. It stands in for the behaviour
// trees until they drive the computer cars.
#include "engine/core/Component.h"

class Enemy;

class SimpleDriver : public engine::Behaviour {
public:
    void Update() override;

    float beatenTime = 0;  // seconds since the last ram
};
