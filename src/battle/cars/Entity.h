#pragma once
// The common base of every match thing that sits in the arena: cars, props, obstacles, pickups.
#include "engine/core/Component.h"

class Entity : public engine::Behaviour {
public:
    void Start() override {}
};
