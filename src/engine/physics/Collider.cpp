/*
 * Links a collider to its PhysicsWorld: enabling adds it, disabling or destroying removes it, and
 * changes in between are passed on only while physics_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSerial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : serial_(NextPhysicsSerial()) {}

// The derived part is already gone here, so the removal asks for no callbacks, unlike OnDisable.
Collider::~Collider() { LeavePhysics(); }

void Collider::LeavePhysics() {
    if (physics_) physics_->Remove(this, false);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()->world()).Add(this); }

void Collider::OnDisable() {
    if (physics_) physics_->Remove(this, true);
}

void Collider::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (physics_) physics_->TriggerChanged(this);
}

void Collider::SetSharedMaterial(const PhysicMaterial& m) {
    material_ = m;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once resolved, the physics layer's answer is used, even when it is null for a static
    // collider.
    if (state_ && state_->resolved) return state_->body;
    // Not resolved yet (or not enabled): the body it would join.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* b = g->GetComponent<Rigidbody>()) return b;
    return nullptr;
}

Vector3 Collider::ClosestPointOnBounds(Vector3 p) const {
    Bounds b = bounds();
    // Clamps each axis: x = 5 against bounds of -1..1 gives 1.
    return Vector3::Min(Vector3::Max(p, b.min()), b.max());
}

}  // namespace engine
