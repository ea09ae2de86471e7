#pragma once
// One contact between a car and another object, as the car's contact steps read it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"

struct CarContact {
    engine::GameObject* other = nullptr;  // the other object (valid during the call only)
    std::vector<engine::Vector3> points;  // contact points, in the same order for both sides

    static CarContact From(const engine::Collision& c) {
        CarContact out;
        out.other = c.gameObject;
        for (auto& p : c.contacts) out.points.push_back(p.point);
        return out;
    }
};
