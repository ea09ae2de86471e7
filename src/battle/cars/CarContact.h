#pragma once
// One contact between a car and another object, as the car's contact steps read it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

struct CarContact {
    engine::GameObject* other = nullptr;  // the other object (valid during the call only)
    std::vector<engine::Vector3> points;  // contact points, in the same order for both sides
};
