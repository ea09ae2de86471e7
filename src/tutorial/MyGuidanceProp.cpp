/*
 * Arms the player's car on touch by setting the shared canCreatSkill flag and raising the event
 * that shows the missile display. Any car, armed or not, uses up the pickup, which a timer then
 * brings back.
 */
#include "tutorial/MyGuidanceProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "tutorial/MyGuidanceJoystick.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

void MyGuidanceProp::Awake() { boxCollider = GetComponent<engine::BoxCollider>(); }

void MyGuidanceProp::OnTriggerEnter(engine::Collider& other) {
    // A car may be touched through a child collider, so the tag and name are read from the object
    // that owns the body.
    auto* body = other.attachedRigidbody();
    auto* obj = body ? body->gameObject() : other.gameObject();
    if (!obj || !obj->CompareTag("Car")) return;
    // Switched off at once and back on only when the growth tween ends, so a half-grown pickup
    // cannot be taken.
    if (boxCollider) boxCollider->SetEnabled(false);
    transform()->SetLocalScale(engine::Vector3::zero());
    if (obj->name() == MyGuidanceJoystick::PlayerCarName() && !MyGuidenceScenceStaticData::canCreatSkill) {
        MyGuidenceScenceStaticData::canCreatSkill = true;
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->myGuidanceSettingDaoDanModeState.Invoke(true);
        SoundMgr::Instance()->PlaySoundEffect("up");
    }
    Invoke("Refresh", refreshTime, [this] {
        engine::Ref<engine::BoxCollider> box = boxCollider;
        engine::Tweens::DOScale(transform(), scaleInit, 1)->OnComplete([box] { if (box) box->SetEnabled(true); });
    });
}
