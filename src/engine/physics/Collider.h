#pragma once
// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its object
// or above it; without one it is static (it still follows its transform when game code or a
// tween moves it). Shapes scale with the transform. Enabling, disabling and the trigger switch
// take effect at once for contact tracking: switching a collider off (or hiding or destroying
// its object) ends its contacts with exit callbacks.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    const PhysicMaterial& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicMaterial& m);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape, without the physics margin.
    virtual Bounds bounds() const = 0;
    // Nearest point of the shape's bounds to p (p itself when inside).
    Vector3 ClosestPointOnBounds(Vector3 p) const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCalls() const override { return false; }

    // ---- used by the physics layer
    // A new Bullet shape for the given world scale, in the collider's own space (centre included
    // by the caller through ShapeOffset). Null when the collider has nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
    // Offset of the shape's origin in the collider's unscaled local space.
    virtual Vector3 ShapeOffset() const { return Vector3::zero(); }
    uint64_t physicsSerial() const { return serial_; }
    ColliderState* physicsState() const { return state_.get(); }

protected:
    // Shape parameters changed: rebuild before the next step or query.
    void ShapeChanged();
    // Leaves the physics without callbacks; a derived collider calls it before its shape data goes.
    void LeavePhysics();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    uint64_t serial_;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
