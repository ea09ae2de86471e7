/*
 * Moves the missile along its own forward direction and ends it in one of two ways: its timer
 * passes flyTime, or it touches a car that is not the player's. A hit shows the explosion, pushes
 * the car along the flight direction and then destroys the missile.
 */
#include "tutorial/MyGuidanceDaoDanManager.h"

#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/flow/PoolMgr.h"
#include "tutorial/MyGuidanceJoystick.h"

void MyGuidanceDaoDanManager::Update() {
    auto* t = transform();
    // Scaled by frame time: at speed 30, a frame of 0.02 s moves it 0.6 units.
    t->SetPosition(t->position() + t->forward() * (moveSpeed * engine::Time::deltaTime()));
    timer += engine::Time::deltaTime();
    if (timer > flyTime) engine::Object::Destroy(gameObject());
}

void MyGuidanceDaoDanManager::OnTriggerEnter(engine::Collider& other) {
    auto* body = other.attachedRigidbody();
    auto* car = body ? body->gameObject() : other.gameObject();
    if (!car || !car->CompareTag("Car") || car->name() == MyGuidanceJoystick::PlayerCarName()) return;
    if (explosionEff) {
        if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(explosionEff, {0, 0.7f, 0}, car)) {
            // Under the car's parent, the effect does not travel with the car that is knocked
            // away.
            fx->transform()->SetParent(car->transform()->parent(), true);
            fx->SetName(explosionEff->name());
        }
    }
    if (body) body->AddForce(transform()->forward().normalized() * (GameConst::danDanAddFore + 10), engine::ForceMode::Impulse);
    engine::Object::Destroy(gameObject());
}
