/*
 * A box shape for the physics layer, held as a local centre and size; the setters report changes
 * through ShapeChanged so the shape gets rebuilt.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; ShapeChanged(); }

    Bounds bounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    Vector3 ShapeOffset() const override { return center_; }
    std::string Describe() const override;

private:
    Vector3 center_;
    // Full edge lengths; bounds and MakeShape halve them.
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
