/*
 * Gives a sphere collider its world bounds and its Bullet shape, both sized by the largest
 * absolute axis of the scale, since a sphere cannot stretch unevenly.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

Bounds SphereCollider::bounds() const {
    float r = radius_ * MaxAbs(transform()->lossyScale());
    Bounds b;
    b.center = transform()->TransformPoint(center_);
    b.extents = Vector3(r, r, r);
    return b;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from making
    // an empty sphere.
    return std::make_unique<btSphereShape>(std::max(0.001f, std::fabs(radius_) * MaxAbs(scale)));
}

}  // namespace engine
