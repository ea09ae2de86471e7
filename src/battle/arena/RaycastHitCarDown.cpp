/*
 * Throws back a car that enters the trigger and destroys an obstacle that does. The flag it leaves
 * on the car is read by Actor::Update, which then pauses a computer car's driving.
 */
#include "battle/arena/RaycastHitCarDown.h"

#include "battle/cars/Actor.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RaycastHitCarDown::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject* g = body ? body->gameObject() : other.gameObject();
    if (!g) return;
    if (g->CompareTag("Obstacle")) {
        engine::Object::Destroy(g);
        return;
    }
    engine::GameObject* owner = gameObject()->parent();
    // The parent is the carrying car, matched by name so that it does not push itself.
    if (!g->CompareTag("Car") || (owner && g->name() == owner->name()) || !body) return;
    body->AddForce(-g->transform()->forward() * GameConst::jumpAddFore, engine::ForceMode::VelocityChange);
    if (auto* a = g->GetComponent<Actor>()) a->daodanIsAttack = true;
}
