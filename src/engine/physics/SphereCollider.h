/*
 * Holds a sphere's centre and radius in local units and reports each change through ShapeChanged,
 * so that the physics can replace a shape built from the old values.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Scales with the largest axis of its transform's scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }

    Bounds bounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    // The shape itself is built around the origin; the centre is handed over separately here.
    Vector3 ShapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
