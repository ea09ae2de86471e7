#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <sstream>

#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

// An oriented box's world bounds: the box's centre, and for each world axis the sum of the
// half sizes projected on it.
Bounds OrientedBoxBounds(const Transform* t, Vector3 center, Vector3 halfSize) {
    Vector3 s = t->lossyScale();
    Vector3 h = Vector3::Scale(Abs(s), halfSize);
    Quaternion r = t->rotation();
    Vector3 ax = Abs(r * Vector3::right()) * h.x;
    Vector3 ay = Abs(r * Vector3::up()) * h.y;
    Vector3 az = Abs(r * Vector3::forward()) * h.z;
    Bounds b;
    b.center = t->TransformPoint(center);
    b.extents = ax + ay + az;
    return b;
}

Bounds BoxCollider::bounds() const { return OrientedBoxBounds(transform(), center_, size_ * 0.5f); }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
    Vector3 h = Vector3::Scale(Abs(scale), Abs(size_)) * 0.5f;
    // Bullet keeps its margin inside the box; a very thin box still needs some thickness.
    const float minHalf = 0.005f;
    return std::make_unique<btBoxShape>(btVector3(std::max(h.x, minHalf), std::max(h.y, minHalf), std::max(h.z, minHalf)));
}

std::string BoxCollider::Describe() const {
    std::ostringstream s;
    s << "BoxCollider size=" << size_.x << "," << size_.y << "," << size_.z << (isTrigger() ? " trigger" : "");
    return s.str();
}

}  // namespace engine
