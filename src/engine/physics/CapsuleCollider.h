/*
 * A capsule shape for the physics layer, whose setters pass each change on through ShapeChanged.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    int direction() const { return direction_; }
    // An axis outside 0..2 falls back to y, so the shape code can rely on the range.
    void SetDirection(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; ShapeChanged(); }

    Bounds bounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    // With the default radius, the straight part between the caps is 1 long.
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
