/*
 * Handles whatever falls into the water, whether it arrives as a collision or a trigger. Objects
 * that are not cars are destroyed, enemy cars are hidden and advance the script, and the player's
 * car is hidden and returns after three seconds. The return point depends on the lesson's stage,
 * and the first island's reset can bring the car back sooner through the hub.
 */
#include "tutorial/MyGuidenceSceneDeadArea.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundMgr.h"
#include "tutorial/MyGuidanceJoystick.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

using engine::GameObject;
using engine::Vector3;
using Data = MyGuidenceScenceStaticData;

namespace {
using FrameWork::Hub;
}  // namespace

void MyGuidenceSceneDeadArea::Start() {
    myGuidancePlayer = GameObject::Find(MyGuidanceJoystick::PlayerCarName());
    Hub()->myGuidanceResertMyGuidancePlayerPosition.Add(this, &MyGuidenceSceneDeadArea::ResertMyGuidancePlayerPosition);
}

void MyGuidenceSceneDeadArea::OnCollisionEnter(const engine::Collision& c) {
    // Takes the first contact point for the splash, then the other object's position, then the
    // origin.
    Vector3 at = c.contacts.empty() ? (c.transform ? c.transform->position() : Vector3::zero()) : c.contacts.front().point;
    Fell(c.gameObject, at);
}

void MyGuidenceSceneDeadArea::OnTriggerEnter(engine::Collider& other) { Fell(other.gameObject(), other.transform()->position()); }

void MyGuidenceSceneDeadArea::Fell(GameObject* obj, Vector3 at) {
    // A car is deactivated when it falls, so a second contact reported for it is ignored and
    // cannot advance the script or raise the level twice.
    if (!obj || !obj->activeInHierarchy()) return;
    bool car = obj->CompareTag("Car");
    if (car || obj->CompareTag("Obstacle")) {
        if (auto* fx = FrameWork::PoolMgr::Instance()->GetGameObject(engine::LoadTemplate("Prefabs/Effect/shuihua"), at, nullptr)) {
            fx->transform()->SetPosition(at);
            fx->transform()->SetLocalScale(Vector3::one());
        }
        SoundMgr::Instance()->PlaySoundEffect("fall_water");
    }
    if (!car) {
        // Applies to untagged objects too, though only cars and obstacles get the splash and
        // sound.
        engine::Object::Destroy(obj);
        return;
    }
    engine::Log::Debug("车辆名字：", obj->name());
    if (obj != myGuidancePlayer.get()) {
        Data::EnemyDeathTipInfo(obj->name());
        if (obj->name() == Data::enemyName_01) Data::enemyDeathIs_0 = true;
        if (myGuidancePlayer) {
            if (auto* kill = engine::Instantiate(engine::LoadTemplate("Prefabs/Effect/Kill"), myGuidancePlayer.get())) {
                kill->transform()->SetLocalPosition(myGuidancePlayer->transform()->localPosition());
                kill->transform()->SetLocalScale(Vector3::one());
            }
        }
        // Each enemy car that falls is worth one level to the player, just as a star is.
        Hub()->updateMyGuidancePlayerCarLevel.Invoke();
        obj->SetActive(false);
        return;
    }
    obj->SetActive(false);
    // Must follow the deactivation: the car's OnDisable makes the body non-kinematic, and would
    // undo this if it ran afterwards.
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    // Keeps a single respawn pending, timed from the latest fall.
    CancelInvoke("Respawn");
    Invoke("Respawn", 3, [this] { Respawn(); });
    Data::Say("guidance_16");
}

void MyGuidenceSceneDeadArea::Respawn() {
    if (!myGuidancePlayer) return;
    size_t stage = size_t(std::max(0, Data::curProcessIndex));
    // Stage 0 uses the first point and stage 1 the second. With no point for the stage the car is
    // still brought back, but where it was.
    if (stage < allBornPoints.size() && allBornPoints[stage]) {
        myGuidancePlayer->transform()->SetPosition(allBornPoints[stage]->transform()->position());
        myGuidancePlayer->transform()->SetRotation(engine::Quaternion::identity());
    }
    myGuidancePlayer->SetActive(true);
    if (auto* body = myGuidancePlayer->GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        // Drops the speed gained in the fall, so the car does not carry it to the new place.
        body->SetVelocity(Vector3::zero());
    }
    // The player car's FixedUpdate cleared this flag during the fall; the camera follows again
    // from here.
    Data::myGuidanceCameraIsFollow = true;
}

void MyGuidenceSceneDeadArea::ResertMyGuidancePlayerPosition() {
    // Without this, a respawn already waiting would move the car a second time up to three seconds
    // later, perhaps while it is being driven.
    CancelInvoke("Respawn");
    Respawn();
}
