/*
 * Moves the tutorial's islands and cars in answer to hub events, with tweens whose completion
 * callbacks start the next step. The first island runs in a loop: the countdown sinks it, and
 * while the lesson is still at stage 0 it is put back and the countdown starts again. Objects on a
 * moving island are held still with their colliders off and released once it is in place.
 * Callbacks keep Refs and test them, since an object may be gone when a tween ends.
 */
#include "tutorial/MyGuidanceSceneManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/panels/UIMgr.h"
#include "tutorial/MyGuidanceJoystick.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using Data = MyGuidenceScenceStaticData;

namespace {
using FrameWork::Hub;


void SetBridgeSolid(GameObject* island, bool on) {
    if (!island) return;
    if (auto* bridge = island->FindChild("Bridge"))
        for (auto* box : bridge->GetComponentsInChildren<engine::BoxCollider>(true)) box->SetEnabled(on);
}
}  // namespace

void MyGuidanceSceneManager::Start() {
    // Each visit of the scene starts the lesson from its first line.
    Data::ResetLesson();
    if (racetrack0) {
        Vector3 p = racetrack0->transform()->localPosition();
        // The height is stored as 0, whatever it was, because that is where the island must return
        // after sinking.
        racetrack0InitPos = {p.x, 0, p.z};
    }
    myGuidancePlayer = GameObject::Find(MyGuidanceJoystick::PlayerCarName());
    // The handlers are added before the panel opens, so events raised from then on find them.
    Hub()->myGuidanceRacetrack0MaskAnim.Add(this, &MyGuidanceSceneManager::Racetrack0MaskAnim);
    Hub()->myGuidanceRacetrack0DownAnim.Add(this, &MyGuidanceSceneManager::Racetrack0DownAnim);
    Hub()->myGuidanceSettingRacetrack0State.Add(this, &MyGuidanceSceneManager::SettingRacetrack0State);
    Hub()->myGuidanceRacetrack1UpAnim.Add(this, &MyGuidanceSceneManager::Racetrack1UpAnim);
    Hub()->myGuidanceRacetrack2UpAnim.Add(this, &MyGuidanceSceneManager::Racetrack2UpAnim);
    Hub()->myGuidanceFirstShowDaoDanProp.Add(this, &MyGuidanceSceneManager::ShowDaoDanProp);
    UIMgr::Instance()->OpenUI("MyGuidancePanel", false, false);
}

void MyGuidanceSceneManager::SetObjsSolid(GameObject* island, bool on) {
    auto* objs = island ? island->FindChild("Objs") : nullptr;
    if (!objs) return;
    for (auto* box : objs->GetComponentsInChildren<engine::BoxCollider>(true)) box->SetEnabled(on);
    // Without colliders the bodies would drop through the island, so they are made kinematic for
    // as long as the colliders are off.
    for (auto* body : objs->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetIsKinematic(!on);
}

// Grows the car from nothing to the scale it has on entry in one second, then frees its rotation
// if asked and calls then. The scale must therefore be the full one when this is called.
void MyGuidanceSceneManager::GrowIn(GameObject* car, bool releaseRotation, std::function<void()> then) {
    if (!car) {
        // The follow-up still runs without a car, so the lesson does not stall on it.
        if (then) then();
        return;
    }
    car->transform()->SetLocalRotation(engine::Quaternion::identity());
    Vector3 scale = car->transform()->localScale();
    car->transform()->SetLocalScale(Vector3::zero());
    car->SetActive(true);
    Ref<GameObject> c(car);
    engine::Tweens::DOScale(car->transform(), scale, 1)->OnComplete([c, releaseRotation, then] {
        if (c && releaseRotation)
            if (auto* body = c->GetComponent<engine::Rigidbody>()) body->SetConstraint(engine::RigidbodyConstraints::FreezeRotation, false);
        if (then) then();
    });
}

void MyGuidanceSceneManager::Racetrack0MaskAnim() {
    if (racetrack0_Mask && !racetrack0_Mask->activeSelf()) {
        racetrack0_Mask->SetActive(true);
        // Runs only when the mask was hidden, so repeated calls while it shows do not raise the
        // second island again. The countdown event below is raised on each call.
        if (Data::curProcessIndex == 0 && Hub()->myGuidanceRacetrack1UpAnim) Hub()->myGuidanceRacetrack1UpAnim.Invoke();
    }
    Hub()->myGuidanceSettingTimerState.Invoke(true);
}

void MyGuidanceSceneManager::Racetrack1UpAnim() {
    GameObject* island = racetrack1.get();
    if (!island) return;
    // The entry trigger stays off during the rise, so that nothing sets it off before the island
    // has arrived.
    if (auto* trigger = island->FindChild("IntoTrigger")) trigger->SetActive(false);
    SetObjsSolid(island, false);
    SetBridgeSolid(island, false);
    Ref<GameObject> isl(island);
    Ref<GameObject> car(enemyCar_1);
    engine::Tweens::DOLocalMoveY(island->transform(), 0, 1)->OnComplete([isl, car] {
        if (!isl) return;
        // The island is at rest now: the bridge becomes solid, the car starts to grow, and then
        // the objects and the entry trigger come back.
        SetBridgeSolid(isl.get(), true);
        GrowIn(car.get(), true, nullptr);
        SetObjsSolid(isl.get(), true);
        if (auto* trigger = isl->FindChild("IntoTrigger")) trigger->SetActive(true);
    });
}

void MyGuidanceSceneManager::Racetrack0DownAnim() {
    GameObject* island = racetrack0.get();
    if (!island) return;
    SetObjsSolid(island, false);
    Ref<MyGuidanceSceneManager> self(this);
    // The sinking takes three seconds and the lesson may move on meanwhile, so the stage is tested
    // at the end, in ResertRacetrack0.
    engine::Tweens::DOLocalMoveY(island->transform(), -15, 3)->OnComplete([self] { if (self) self->ResertRacetrack0(); });
}

void MyGuidanceSceneManager::ResertRacetrack0() {
    // Once a car has entered the second island the stage is 1, and the first island stays down.
    if (Data::curProcessIndex != 0 || !racetrack0) return;
    racetrack0->transform()->SetPosition(racetrack0InitPos);
    SetObjsSolid(racetrack0.get(), true);
    Hub()->myGuidanceSettingTimerState.Invoke(true);
    // Raised after the island is back and solid, so the player's car is put on ground that is
    // already there.
    Hub()->myGuidanceResertMyGuidancePlayerPosition.Invoke();
}

void MyGuidanceSceneManager::SettingRacetrack0State(bool state) {
    for (auto* g : {racetrack0.get(), racetrack0_Mask.get(), enemyCar_0.get()})
        if (g && g->activeSelf() != state) g->SetActive(state);
    Hub()->myGuidanceSettingTimerState.Invoke(state);
}

void MyGuidanceSceneManager::Racetrack2UpAnim() {
    GameObject* island = racetrack2.get();
    if (!island) return;
    Ref<GameObject> car(enemyCar_2);
    engine::Tweens::DOLocalMoveY(island->transform(), 0, 3)->OnComplete([car] {
        // Holds the car upright while it grows; GrowIn releases the rotation at the end and then
        // the next line is spoken.
        if (car)
            if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetConstraint(engine::RigidbodyConstraints::FreezeRotation, true);
        GrowIn(car.get(), true, [] { Data::Say("guidance_13"); });
    });
}

void MyGuidanceSceneManager::ShowDaoDanProp() {
    GameObject* prop = myGuidanceProp.get();
    if (!prop) return;
    Vector3 scale = prop->transform()->localScale();
    // A pickup taken earlier has been shrunk to zero, and growing to that scale would leave it
    // unseen, so 10 on each axis is used instead, the same as the default scaleInit of
    // MyGuidanceProp.
    if (scale.sqrMagnitude() < 1e-6f) scale = Vector3::one() * 10.0f;
    prop->transform()->SetLocalScale(Vector3::zero());
    prop->SetActive(true);
    Ref<GameObject> p(prop);
    engine::Tweens::DOScale(prop->transform(), scale, 1)->OnComplete([p] {
        if (p)
            if (auto* box = p->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        Data::Say("guidance_14");
    });
}
