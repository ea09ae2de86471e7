#pragma once
// What a contact callback receives. Pointers are valid for the call only; keep a Ref<T> to hold on.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;           // world space, midway between the two surfaces
    Vector3 normal;          // unit, pointing from the other collider towards this one
    float separation = 0;    // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    // The other side of the contact.
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's
    Collider* collider = nullptr;      // the other collider that touches (the first one of its points)
    Rigidbody* rigidbody = nullptr;    // null for a static collider
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one, taken before the step that made contact.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to this pair in the step, along this side's normals.
    Vector3 impulse;
    // The points of the pair. Both sides get them in the same order (oldest contact first), each
    // with its own normals, so "first" and "last" name the same contact for both. Empty on exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(size_t(i)); }
};

}  // namespace engine
