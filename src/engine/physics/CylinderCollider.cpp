/*
 * Sizes Bullet's cylinder, which takes half extents, from radius, height and scale, clamped to at
 * least 0.001.
 */
#include "engine/physics/CylinderCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds OrientedBoxBounds(const Transform* t, Vector3 center, Vector3 halfSize);

Bounds CylinderCollider::bounds() const { return OrientedBoxBounds(transform(), center_, {radius_, height_ * 0.5f, radius_}); }

std::unique_ptr<btCollisionShape> CylinderCollider::MakeShape(Vector3 scale) const {
    // A round shape cannot stretch, so the larger of the x and z scales wins: radius 0.5 at scale
    // (2, 1, 3) gives 1.5.
    float r = std::max(0.001f, std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.z)));
    float h = std::max(0.001f, std::fabs(height_) * std::fabs(scale.y) * 0.5f);
    return std::make_unique<btCylinderShape>(btVector3(r, h, r));
}

}  // namespace engine
