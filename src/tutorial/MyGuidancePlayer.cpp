/*
 * Drives the tutorial car in two places: Update turns the start flags into named one-second timers
 * that step the speed, and FixedUpdate carries the car along its forward axis at that speed. Start
 * subscribes the heading, level, missile display and shot handlers to the shared event hub, so
 * callers need no pointer to the car. Hitting another car freezes rotation and height, and a timer
 * started when they part releases them. Disabling the car brings it to a standstill but keeps its
 * level.
 */
#include "tutorial/MyGuidancePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::RigidbodyConstraints;
using engine::Vector3;
using Data = MyGuidenceScenceStaticData;

namespace {

using FrameWork::Hub;


engine::Rigidbody* BodyOf(engine::GameObject* g) { return g ? g->GetComponent<engine::Rigidbody>() : nullptr; }

}  // namespace

void MyGuidancePlayer::Awake() { rig = GetComponent<engine::Rigidbody>(); }

void MyGuidancePlayer::OnEnable() {
    if (rig) rig->SetIsKinematic(false);
}

void MyGuidancePlayer::Start() {
    // Reference height for the fall test in FixedUpdate, taken once, a little above where the car
    // starts.
    posY = transform()->position().y + 0.1f;
    // A second run would add each handler again, and one star would then raise the level twice.
    if (subscribed_) return;
    subscribed_ = true;
    Hub()->myGuidance_UpdateCarDir.Add(this, &MyGuidancePlayer::ChangeRotate);
    Hub()->updateMyGuidancePlayerCarLevel.Add(this, &MyGuidancePlayer::UpdateMyGuidancePlayerCarLevel);
    Hub()->myGuidanceSettingDaoDanModeState.Add(this, &MyGuidancePlayer::SettingDaoDanModeState);
    Hub()->myGuidanceCreatSkill.Add(this, &MyGuidancePlayer::CreatKillEffect);
}

void MyGuidancePlayer::OnDisable() { ResertMyGuidancePlayerData(); }

// Clears the pending flags as well as the running timers; a flag left set would start a new timer
// on the next Update. With rcastIsHave back at true, the first physics step that finds ground
// freezes the rotation again.
void MyGuidancePlayer::ResertMyGuidancePlayerData() {
    startAddUpSpeed = false;
    startCutDownSpeed = false;
    rcastIsHave = true;
    playerCarCurSpeed = 0;
    CancelInvoke("StartAddUpSpeed");
    CancelInvoke("StartCutDownSpeed");
    if (rig) rig->SetIsKinematic(false);
}

void MyGuidancePlayer::Update() {
    // Slowing down is tested first. Each branch clears its flag, so a request starts one timer,
    // and cancels the opposite timer, so the two never pull the speed both ways.
    if (startCutDownSpeed) {
        startCutDownSpeed = false;
        CancelInvoke("StartAddUpSpeed");
        InvokeRepeating("StartCutDownSpeed", 0, 1, [this] { StartCutDownSpeed(); });
    } else if (startAddUpSpeed) {
        startAddUpSpeed = false;
        CancelInvoke("StartCutDownSpeed");
        InvokeRepeating("StartAddUpSpeed", 0, 1, [this] { StartAddUpSpeed(); });
    }
}

void MyGuidancePlayer::StartAddUpSpeed() {
    // With the default maximum of 10 the speed goes 3, 6, 9, then 12 cut to 10, so the fourth step
    // ends the timer.
    playerCarCurSpeed += 3;
    if (playerCarCurSpeed >= playerMaxSpeed) {
        playerCarCurSpeed = playerMaxSpeed;
        CancelInvoke("StartAddUpSpeed");
    }
    if (playerCarCurSpeed > 0) Data::myGuidanceCameraIsFollow = true;
}

void MyGuidancePlayer::StartCutDownSpeed() {
    // From 10 the speed goes 7, 4, 1, then -2 raised to 0, where the camera stops following and
    // the timer ends.
    if (playerCarCurSpeed > 0) playerCarCurSpeed -= 3;
    if (playerCarCurSpeed <= 0) {
        playerCarCurSpeed = 0;
        Data::myGuidanceCameraIsFollow = false;
        CancelInvoke("StartCutDownSpeed");
    }
}

void MyGuidancePlayer::FixedUpdate() {
    auto* t = transform();
    // The ray starts half a unit above the car's position, so ground level with that position is
    // still hit; its length of 3 reaches 2.5 below it.
    Vector3 origin = t->position() + Vector3::up() * 0.5f;
    bool ground = engine::Physics::Raycast(origin, Vector3::down(), 3, wallLayer);
    float y = t->position().y;
    // posY is 0.1 above the starting height, so the car counts as falling from 0.6 below its
    // start: started at 1.0, posY is 1.1 and driving stops at about 0.4.
    if (posY >= y && posY - y >= 0.7f) {
        // Falling: the camera lets it go and the car is not driven any more.
        Data::myGuidanceCameraIsFollow = false;
    } else {
        t->SetPosition(t->position() + t->forward() * (playerCarCurSpeed * engine::Time::fixedDeltaTime()));
    }
    if (!rig) return;
    // rcastIsHave is false while ground is under the car and true while there is none. Comparing
    // it with the new ray result makes the constraints change only on landing or leaving the
    // ground, not on each physics step.
    if (ground && rcastIsHave) {
        rcastIsHave = false;
        rig->SetConstraints(RigidbodyConstraints::FreezeRotation);
    } else if (!ground && !rcastIsHave) {
        rcastIsHave = true;
        rig->SetConstraint(RigidbodyConstraints::FreezeRotation, false);
    }
}

void MyGuidancePlayer::ChangeRotate(const Vector3& vec) {
    // The stick's x goes to the world's right and its y to the world's forward, so the heading
    // does not depend on where the car points now. A vector shorter than 0.0001 has no usable
    // direction and keeps the old heading.
    Vector3 f = Vector3::right() * vec.x + Vector3::forward() * vec.y;
    if (f.sqrMagnitude() < 1e-8f) return;
    transform()->SetForward(f.normalized());
}

void MyGuidancePlayer::OnCollisionEnter(const engine::Collision& c) {
    auto* other = c.gameObject;
    if (!other) return;
    Vector3 f = transform()->forward().normalized();
    int level = myGuidancePlayerCarLevel;
    if (other->CompareTag("Obstacle")) {
        // The push is 1 + (level + 1) * 10 along the car's heading: 11 at level 0, 71 at level 6.
        if (auto* b = BodyOf(other)) b->AddForce(f + f * float(level + 1) * 10.0f);
        return;
    }
    if (!other->CompareTag("Car")) return;
    auto* body = BodyOf(other);
    // Stays 0 when the player is too weak, which skips the push on the other car further down.
    float strength = 0;
    if (Data::curProcessIndex == 0) {
        strength = 700;
    } else if (level < 3) {
        // A kinematic body ignores forces, so the other car stands firm while the player is thrown
        // back by 100 for each level short of the maximum: 600 at level 0, 400 at level 2.
        if (body) body->SetIsKinematic(true);
        Data::Say("guidance_09");
        if (rig) rig->AddForce(f * float(myGuidancePlayerCarMaxLevel - level) * -100.0f);
    } else {
        // Undoes the hold set by an earlier hit below level 3; without this the push would have no
        // effect.
        if (body) body->SetIsKinematic(false);
        strength = 1000;
    }
    // The level adds little here: 705 on the first island at level 0, 1020 at level 3 later on.
    if (strength > 0 && body) body->AddForce(f * strength + f * float(level + 1) * 5.0f);
    SettingCarRotationState();
    if (hitEffect && !c.contacts.empty()) {
        if (auto* fx = engine::Instantiate(hitEffect, gameObject())) {
            fx->transform()->SetPosition(c.contacts.back().point);
            fx->transform()->SetLocalScale(Vector3::one());
        }
    }
}

void MyGuidancePlayer::SettingCarRotationState() {
    if (!rig) return;
    rig->SetConstraint(RigidbodyConstraints::FreezeRotation, true);
    rig->SetConstraint(RigidbodyConstraints::FreezePositionY, true);
}

void MyGuidancePlayer::OnCollisionExit(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Car")) return;
    // Restarts the one-second wait, so after several quick contacts the release counts from the
    // last parting.
    CancelInvoke("UnlockRotation");
    Invoke("UnlockRotation", 1, [this] { UnlockRotation(); });
}

void MyGuidancePlayer::UnlockRotation() {
    if (!rig) return;
    rig->SetConstraint(RigidbodyConstraints::FreezePositionY, false);
    // On flat ground the car keeps its rotation frozen, so it cannot tip over.
    if (rcastIsHave) rig->SetConstraint(RigidbodyConstraints::FreezeRotation, false);
}

void MyGuidancePlayer::UpdateMyGuidancePlayerCarLevel() {
    if (myGuidancePlayerCarLevel < myGuidancePlayerCarMaxLevel) {
        int old = myGuidancePlayerCarLevel++;
        // The old value is tested, so the line is spoken on reaching levels 2 and 3.
        if (old == 1 || old == 2) Data::Say("guidance_10");
        engine::Log::Debug("tutorial car level ", myGuidancePlayerCarLevel);
        // Only the last material slot is replaced, and only on the step that reaches the maximum.
        if (myGuidancePlayerCarLevel == myGuidancePlayerCarMaxLevel && maxLevelMaterial) {
            if (auto* body = gameObject()->FindChild("Body")) {
                if (auto* r = body->GetComponent<engine::MeshRenderer>()) {
                    auto mats = r->sharedMaterials;
                    if (mats.empty()) mats.push_back(maxLevelMaterial);
                    else mats.back() = maxLevelMaterial;
                    r->sharedMaterials = mats;
                }
            }
        }
        // Growth adds up: six levels make the scale 1.2 larger on each axis and widen the view by
        // 18.
        transform()->SetLocalScale(transform()->localScale() + Vector3::one() * 0.2f);
        if (auto* cam = engine::Camera::main()) cam->fieldOfView += 3;
    }
    // Raised at the maximum level too, so the icon row hears of each request and not only of those
    // that raised the level.
    Hub()->myGuidance_UpdateXinXinIcon.Invoke();
}

void MyGuidancePlayer::SettingDaoDanModeState(bool modeState) {
    for (auto* g : {daoDanMode.get(), daoDanDirMode.get()})
        if (g && g->activeSelf() != modeState) g->SetActive(modeState);
}

void MyGuidancePlayer::CreatKillEffect() {
    // One pickup pays for one shot: canCreatSkill is spent below, and MyGuidanceProp sets it
    // again.
    if (!Data::canCreatSkill || !daoDanPrefab) return;
    auto* missile = FrameWork::PoolMgr::Instance()->GetGameObject(daoDanPrefab, {0, 0.7f, 3}, gameObject());
    // The missile is held until one actually leaves.
    if (!missile) return;
    missile->SetName(daoDanPrefab->name());
    // The missile is requested with the car as its parent, then handed to the car's own parent so
    // that later turns of the car do not swing it round.
    missile->transform()->SetParent(transform()->parent(), true);
    missile->transform()->SetForward(transform()->forward());
    missile->transform()->SetLocalScale(Vector3::one() * 5.0f);
    Data::canCreatSkill = false;
    SettingDaoDanModeState(false);
}
