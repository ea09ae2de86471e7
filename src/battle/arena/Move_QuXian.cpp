/*
 * Carries a car along the arc between being enabled by the launcher and Land, which switches the
 * component off again. OnEnable copies the target, Update tests for landing and then steps, and
 * collisions with other cars either end the flight or pause the body's physics. Whoever enables it
 * must set targetPosPoint first.
 */
#include "battle/arena/Move_QuXian.h"

#include "battle/arena/MoveCurve.h"
#include "battle/cars/Actor.h"
#include "battle/drivers/DriverSwitch.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/flow/PoolMgr.h"

using engine::GameObject;
using engine::Vector3;

void Move_QuXian::OnEnable() {
    flyIsStart = false;
    clock_ = 0;
    // The value (-1, -1, -1) marks a missing target, and Update then takes no steps.
    targetPos = targetPosPoint ? targetPosPoint->transform()->position() : Vector3(-1, -1, -1);
}

void Move_QuXian::Update() {
    auto* t = transform();
    GameObject* cube = gameObject()->FindChild("Cube");
    // Besides being shown, the active Cube records that the car has been at height 2 or more.
    // Without that the low-height landing test below could end a flight that is still starting
    // from the ground.
    if (t->position().y >= 2 && cube && !cube->activeSelf()) cube->SetActive(true);
    if (targetPos == Vector3(-1, -1, -1)) return;
    bool cubeShown = cube && cube->activeSelf();
    if (Vector3::Distance(t->position(), targetPos) < 1 || (cubeShown && t->position().y <= 0.3f)) {
        Land();
        return;
    }
    if (!flyIsStart) {
        flyIsStart = true;
        clock_ = timeDis;  // the first step runs at once
    } else {
        clock_ += engine::Time::deltaTime();
    }
    // Steps by elapsed game time, however long the frame was.
    for (; clock_ >= timeDis; clock_ -= timeDis) t->SetPosition(MoveCurve::ArcStep(t->position(), targetPos, offsetY, 0.05f));
}

// Undoes what the launcher did: clears flying so the car can be launched again, and returns driver
// and physics. Hiding the Cube resets the height record for the next flight.
void Move_QuXian::Land() {
    if (auto* a = GetComponent<Actor>()) a->flying = false;
    DriverSwitch::SetDriver(gameObject(), true);
    if (auto* b = GetComponent<engine::Rigidbody>()) {
        b->SetIsKinematic(false);
        b->SetUseGravity(true);
    }
    if (GameObject* cube = gameObject()->FindChild("Cube")) cube->SetActive(false);
    flyIsStart = false;
    SetEnabled(false);
    engine::Trace::Emit("match", "land car=" + gameObject()->name());
    if (luoDiYanWu) {
        Vector3 p = transform()->position();
        // Placed at ground height under the car's parent, so the effect does not move with the
        // car.
        FrameWork::PoolMgr::Instance()->GetGameObject(luoDiYanWu, {p.x, 0, p.z}, gameObject()->parent());
    }
}

void Move_QuXian::OnCollisionEnter(const engine::Collision& c) {
    if (!enabled() || !c.gameObject || !c.gameObject->CompareTag("Car")) return;
    auto* other = c.gameObject->GetComponent<Move_QuXian>();
    // Meeting another car in flight ends this one on the spot.
    if (other && other->enabled()) {
        Land();
        return;
    }
    // Against a car on the ground the flight goes on: being kinematic, this body is not knocked
    // off its arc, while the other car is pushed along negative z.
    if (auto* b = GetComponent<engine::Rigidbody>()) b->SetIsKinematic(true);
    if (c.rigidbody) c.rigidbody->AddForceAtPosition({0, 0, -500}, c.gameObject->transform()->position());
}

void Move_QuXian::OnCollisionExit(const engine::Collision& c) {
    // A flight that landed during the contact needs nothing here, since Land already cleared the
    // kinematic flag.
    if (!enabled() || !c.gameObject || !c.gameObject->CompareTag("Car")) return;
    if (auto* b = GetComponent<engine::Rigidbody>()) b->SetIsKinematic(false);
}
