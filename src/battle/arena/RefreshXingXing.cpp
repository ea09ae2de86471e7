/*
 * Runs a star as a cycle: a car's entry switches off the collider and the star object, a delayed
 * Respawn brings both back, and a running match pays the car in quality. The collider's enabled
 * state tells whether the star can be taken.
 */
#include "battle/arena/RefreshXingXing.h"

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

void RefreshXingXing::OnEnable() { boxColliderSelf_ = GetComponent<engine::Collider>(); }

void RefreshXingXing::OnTriggerEnter(engine::Collider& other) {
    auto* body = other.attachedRigidbody();
    engine::GameObject* car = body ? body->gameObject() : other.gameObject();
    if (!car || !car->CompareTag("Car") || !boxColliderSelf_ || !boxColliderSelf_->enabled()) return;
    // Switched off before the payout, so a second car entering during the wait gets nothing.
    boxColliderSelf_->SetEnabled(false);
    if (curXingXingObj) curXingXingObj->SetActive(false);
    // A pending respawn is dropped first, so that one timer runs at a time.
    CancelInvoke("Respawn");
    Invoke("Respawn", updateTimeDis, [this] { Respawn(); });
    // Taken before play: used up for nothing.
    if (!GameData::Instance()->IsStart) return;
    Actor* a = car->GetComponent<Actor>();
    if (!a || !a->data) return;
    a->ChangeQuality(100, Actor::IsPlayerCarObject(car));
    engine::Trace::Emit("match", "star car=" + car->name());
    if (auto* fx = engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Kill"), car)) {
        fx->transform()->SetPosition(car->transform()->position());
        fx->transform()->SetLocalScale(engine::Vector3::one());
    }
}

void RefreshXingXing::Respawn() {
    if (boxColliderSelf_) boxColliderSelf_->SetEnabled(true);
    if (curXingXingObj) {
        curXingXingObj->SetActive(true);
        // The full size is read before the scale goes to zero, since it is the tween's target.
        engine::Vector3 s = curXingXingObj->transform()->localScale();
        curXingXingObj->transform()->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::DOScale(curXingXingObj->transform(), s, 1);
    }
}
