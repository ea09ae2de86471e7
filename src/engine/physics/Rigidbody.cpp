/*
 * Carries a body's settings, velocities and forces into its Bullet rigid body. The setters store
 * their value in fields first, and ApplySettings copies those into Bullet, so a body outside the
 * physics keeps its settings without a Bullet object. The state_ pointer separates the two cases:
 * with it, velocities are read from and written to Bullet; without it, they wait in the pending
 * fields and forces are dropped. Changes of mass and of the kinematic switch go through
 * PhysicsWorld instead.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSerial.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 En(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Vector3 Mul(Vector3 a, const btVector3& f) { return {a.x * float(f.x()), a.y * float(f.y()), a.z * float(f.z())}; }

// Bullet damps as v *= (1 - d)^dt; a drag of k slows as v *= 1 / (1 + k dt) per step.
float Damping(float drag) {
    // Drag 1 at a step of 0.02 s gives d = 1 - 1.02^-50, about 0.63; Bullet's (1 - d)^0.02 is then
    // 1/1.02, the wanted slowdown per step.
    if (drag <= 0) return 0;
    float dt = Time::fixedDeltaTime();
    float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}
}  // namespace

// The serial is drawn once per object, so it stays the same when the body is disabled and enabled
// again.
Rigidbody::Rigidbody() : serial_(NextPhysicsSerial()) {}

Rigidbody::~Rigidbody() {
    // Passes false so that no contact exits are delivered from a body being destroyed; OnDisable
    // passes true.
    if (physics_) physics_->Remove(this, false);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject()->world()).Add(this); }

void Rigidbody::OnDisable() {
    if (physics_) physics_->Remove(this, true);
}

void Rigidbody::ApplySettings() {
    // Without a Bullet body there is nothing to update; the fields hold the values.
    if (!state_) return;
    btRigidBody& rb = *state_->rb;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet takes zero mass as infinite, so contacts cannot push a kinematic body.
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        const btCollisionShape* shape = rb.getCollisionShape();
        // A compound of meshes would not say; meshes and empty bodies turn like a unit cube.
        bool meshes = false;
        if (shape && shape->isCompound()) {
            auto* c = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < c->getNumChildShapes(); ++i) meshes |= c->getChildShape(i)->isConcave();
        }
        // Bullet computes no usable inertia for concave or empty shapes, hence the fallback. A
        // unit cube has m/12 * (1 + 1) = m/6 about each axis, so mass 3 gives 0.5.
        if (shape && !shape->isConcave() && !meshes && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (mass_ / 6.0f);
        rb.setMassProps(mass_, inertia);
        // setMassProps changes only the local inertia; this refreshes the world tensor, which
        // AddTorque reads.
        rb.updateInertiaTensor();
    }
    rb.setDamping(Damping(drag_), Damping(angularDrag_));
    // A frozen axis gets factor 0 and a free one 1, so FreezePositionY alone gives a linear factor
    // of (1, 0, 1).
    auto f = [this](RigidbodyConstraints c) { return HasFlag(constraints_, c) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                                 f(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                                  f(RigidbodyConstraints::FreezeRotationZ)));
    // Frozen axes stop at once.
    rb.setLinearVelocity(Bt(Mul(En(rb.getLinearVelocity()), rb.getLinearFactor())));
    rb.setAngularVelocity(Bt(Mul(En(rb.getAngularVelocity()), rb.getAngularFactor())));
    // Bullet keeps one friction and one bounciness per object, so the first collider's material
    // speaks for the whole body.
    if (!state_->colliders.empty()) {
        rb.setFriction(state_->colliders.front()->sharedMaterial().friction);
        rb.setRestitution(state_->colliders.front()->sharedMaterial().bounciness);
    }
}

void Rigidbody::SetMass(float m) {
    // The floor keeps the mass above zero, which Bullet would take as immovable: 0 becomes 0.0001,
    // and NaN or infinity becomes 1.
    mass_ = std::max(1e-4f, std::isfinite(m) ? m : 1.0f);
    if (physics_) physics_->Readd(this);
}

void Rigidbody::SetDrag(float d) {
    // Negative drag becomes 0, and so does NaN, because the comparison inside max is then false.
    drag_ = std::max(0.0f, d);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    // A sleeping body has to be woken, or it would hang where it is when gravity comes on.
    if (state_ && on) state_->rb->activate(true);
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // Clears the stored velocities too, so a switch made outside the physics also leaves the body
    // at rest.
    pendingVelocity_ = Vector3::zero();
    pendingAngularVelocity_ = Vector3::zero();
    if (physics_) physics_->KinematicChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // The mask drops bits that are not freeze flags.
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    ApplySettings();
}

void Rigidbody::SetConstraint(RigidbodyConstraints flag, bool on) {
    SetConstraints(on ? (constraints_ | flag) : (constraints_ & ~flag));
}

Vector3 Rigidbody::velocity() const {
    if (isKinematic_) return Vector3::zero();
    return state_ ? En(state_->rb->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (isKinematic_) return;
    if (!state_) {
        // Stored unfiltered; the frozen axes are only taken out on the path through Bullet below.
        pendingVelocity_ = v;
        return;
    }
    state_->rb->setLinearVelocity(Bt(Mul(v, state_->rb->getLinearFactor())));
    // Setting a zero velocity does not wake a sleeping body.
    if (v.sqrMagnitude() > 0) state_->rb->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (isKinematic_) return Vector3::zero();
    return state_ ? En(state_->rb->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (isKinematic_) return;
    if (!state_) {
        pendingAngularVelocity_ = w;
        return;
    }
    state_->rb->setAngularVelocity(Bt(Mul(w, state_->rb->getAngularFactor())));
    if (w.sqrMagnitude() > 0) state_->rb->activate(true);
}

// The force modes as Bullet applies them: a force over the step or an impulse at once, with the
// mass-free modes scaled by the mass.
static bool AsImpulse(ForceMode mode, Vector3& v, float mass) {
    // Bullet divides by the mass, so multiplying first cancels it: VelocityChange 3 on mass 2
    // becomes impulse 6, which changes the velocity by 3.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v = v * mass;
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->rb;
    // Woken first, since Bullet's apply calls do not wake a sleeping body themselves.
    rb.activate(true);
    if (AsImpulse(mode, force, mass_))
        rb.applyCentralImpulse(Bt(force));
    else
        rb.applyCentralForce(Bt(force));
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 pos, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->rb;
    rb.activate(true);
    // Bullet wants the point as a world-space offset from the centre of mass; an offset across the
    // force also turns the body.
    btVector3 rel = Bt(pos) - rb.getCenterOfMassPosition();
    if (AsImpulse(mode, force, mass_))
        rb.applyImpulse(Bt(force), rel);
    else
        rb.applyForce(Bt(force), rel);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& rb = *state_->rb;
    rb.activate(true);
    btVector3 t = Bt(torque);
    // Per unit of inertia for the mass-free modes, through the world inverse inertia.
    btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
    // Bullet multiplies torque by the inverse inertia, so the mass-free modes multiply by the
    // inertia beforehand and the two cancel.
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(inertia * t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb.applyTorqueImpulse(inertia * t); break;
    }
}

Vector3 Rigidbody::position() const {
    if (!state_) return transform()->position();
    return state_->pos;
}

void Rigidbody::MovePosition(Vector3 p) {
    transform()->SetPosition(p);
    // The pose is read back from the transform, so the physics gets what the transform reports
    // after the write.
    if (state_) physics_->Teleport(this, transform()->position(), transform()->rotation());
}

bool Rigidbody::IsSleeping() const { return state_ && !isKinematic_ && !state_->rb->isActive(); }

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    // Velocities are cleared before sleeping so that the body does not resume its old motion when
    // woken.
    state_->rb->setLinearVelocity(btVector3(0, 0, 0));
    state_->rb->setAngularVelocity(btVector3(0, 0, 0));
    state_->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The forced activation also restarts Bullet's countdown to sleep.
    if (state_) state_->rb->activate(true);
}

std::string Rigidbody::Describe() const {
    std::ostringstream s;
    Vector3 v = velocity();
    s << "Rigidbody mass=" << mass_ << (isKinematic_ ? " kinematic" : "") << " v=" << v.x << "," << v.y << "," << v.z;
    return s.str();
}

}  // namespace engine

