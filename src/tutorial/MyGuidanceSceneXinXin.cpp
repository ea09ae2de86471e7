/*
 * Turns a touch by the player's car into a level-up request on the hub, which the car itself
 * answers. Any car hides the star and switches off its collider until the timer restores both.
 */
#include "tutorial/MyGuidanceSceneXinXin.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "tutorial/MyGuidanceJoystick.h"

void MyGuidanceSceneXinXin::Awake() { selfBoxCollider = GetComponent<engine::BoxCollider>(); }

void MyGuidanceSceneXinXin::OnTriggerEnter(engine::Collider& other) {
    // Uses the body's owner, since the collider touched may belong to a child without the car's
    // tag or name.
    auto* body = other.attachedRigidbody();
    auto* obj = body ? body->gameObject() : other.gameObject();
    if (!obj || !obj->CompareTag("Car")) return;
    if (obj->name() == MyGuidanceJoystick::PlayerCarName()) {
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->updateMyGuidancePlayerCarLevel.Invoke();
        SoundMgr::Instance()->PlaySoundEffect("up");
    }
    // Only the effect object is hidden; this component's own object is not deactivated here.
    if (selfBoxCollider) selfBoxCollider->SetEnabled(false);
    if (xinxinEff) xinxinEff->SetActive(false);
    Invoke("Refresh", refreshTime, [this] {
        if (selfBoxCollider) selfBoxCollider->SetEnabled(true);
        if (xinxinEff) xinxinEff->SetActive(true);
    });
}
