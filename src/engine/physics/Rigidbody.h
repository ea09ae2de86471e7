#pragma once
// A body moved by the physics: it takes the colliders on its object and on children that have no
// body of their own. Poses are written back to the transform after each fixed step (no
// interpolation). Game code may also write the transform between steps: the body is moved there
// and keeps its velocity and contacts.
//
// Kinematic bodies follow their transform and push dynamic ones, but are not pushed. Switching a
// body to kinematic zeroes its velocities; switching back leaves them at zero.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    // Sets or clears one flag (or a group such as FreezeRotation), leaving the others.
    void SetConstraint(RigidbodyConstraints flag, bool on);

    // World space; zero for a kinematic body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second, world space.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The body's pose in the physics (what the transform gets after the next step).
    Vector3 position() const;
    // Moves the body and its transform at once (a teleport), keeping its velocity.
    void MovePosition(Vector3 p);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCalls() const override { return false; }
    std::string Describe() const override;

    // ---- used by the physics layer
    uint64_t physicsSerial() const { return serial_; }
    BodyState* physicsState() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    void ApplySettings();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    uint64_t serial_;
    Vector3 pendingVelocity_;  // kept while the body is out of the physics
    Vector3 pendingAngularVelocity_;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<BodyState> state_;
};

}  // namespace engine
