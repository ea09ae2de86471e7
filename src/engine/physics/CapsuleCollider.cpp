/*
 * Turns the capsule's radius, height and axis into world bounds and a Bullet shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// Defined in BoxCollider.cpp; the two signatures must stay the same.
Bounds OrientedBoxBounds(const Transform* t, Vector3 center, Vector3 halfSize);

namespace {
float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

Bounds CapsuleCollider::bounds() const {
    Vector3 h(radius_, radius_, radius_);
    // A height below the diameter counts as a sphere.
    float half = std::max(height_ * 0.5f, radius_);
    if (direction_ == 0) h.x = half;
    else if (direction_ == 1) h.y = half;
    else h.z = half;
    return OrientedBoxBounds(transform(), center_, h);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    float along = Axis(s, direction_);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != direction_) across = std::max(across, Axis(s, i));
    // The larger cross scale sets the radius, as a capsule stays round. Radius 0.5, height 2 along
    // y and scale (1, 3, 2) give r = 1 and a straight part of 6 - 2 = 4.
    float r = std::max(0.001f, std::fabs(radius_) * across);
    // Bullet's height is the straight part between the caps.
    float straight = std::max(0.0f, std::fabs(height_) * along - 2 * r);
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
