#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright cylinder (along local y): a round island's ground in one convex shape, far cheaper
// to touch than the same disc as a triangle mesh.
class CylinderCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }

    Bounds bounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 1.0f;
};

}  // namespace engine
