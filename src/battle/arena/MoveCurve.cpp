/*
 * Holds two separate behaviours selected by animType. In mode 0 Update moves the object along the
 * arc in fixed time steps. In mode 1 the trigger takes the car from its driver, lifts it by a
 * tween and hands it to the car's Move_QuXian, whose Land gives control back.
 */
#include "battle/arena/MoveCurve.h"

#include <cmath>

#include "battle/arena/Arc.h"
#include "battle/arena/Move_QuXian.h"
#include "battle/cars/Actor.h"
#include "battle/cars/DriverSwitch.h"
#include "data/profile/GameData.h"
#include "battle/cars/DriverSwitch.h"
#include "data/profile/GameData.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

// Seconds per arc step. A 0.035 s frame runs 3 steps and leaves 0.005 s in stepClock_ for the
// next.
constexpr float kStep = 0.01f;

}  // namespace

void MoveCurve::OnEnable() {
    targetPos.reset();
    stepClock_ = 0;
    if (animType == 0) startPosPont = gameObject();
}

void MoveCurve::Update() {
    if (animType != 0 || !startPosPont || !targetPosPoint) return;
    // The target is read once per enabling, so the arc does not bend if the target point moves
    // later.
    if (!targetPos.set) {
        targetPos.p = targetPosPoint->transform()->position();
        targetPos.set = true;
    }
    stepClock_ += engine::Time::deltaTime();
    auto* t = startPosPont->transform();
    for (; stepClock_ >= kStep; stepClock_ -= kStep) t->SetPosition(ArcStep(t->position(), targetPos.p, 1, 0.05f));
}

void MoveCurve::OnTriggerEnter(engine::Collider& other) {
    // flyingQiaoQiaoB_ admits one car at a time, and only for the duration of the lift.
    if (animType != 1 || flyingQiaoQiaoB_ || !GameData::Instance()->IsStart) return;
    auto* body = other.attachedRigidbody();
    // The collider may sit on a child, so the car is taken from its rigidbody when there is one.
    engine::GameObject* car = body ? body->gameObject() : other.gameObject();
    if (!car || !car->CompareTag("Car")) return;
    Actor* actor = car->GetComponent<Actor>();
    auto* flight = car->GetComponent<Move_QuXian>();
    if (!actor || !flight || actor->flying || !targetPosPoint) return;
    actor->flying = true;
    flyingQiaoQiaoB_ = true;
    if (initPosY) car->transform()->SetPosition(initPosY->position());
    Vector3 land = targetPosPoint->transform()->position();
    // Looking at the car's own height turns it without pitching it up or down.
    car->transform()->LookAt({land.x, car->transform()->position().y, land.z});
    // Must be set before the flight is enabled below, because its OnEnable copies the target's
    // position.
    flight->targetPosPoint = targetPosPoint;
    flight->offsetY = offsetY;
    DriverSwitch::SetDriver(car, false);
    if (body) {
        // Kinematic during the lift, so gravity and contacts do not work against the tween.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    engine::Trace::Emit("match", "launch car=" + car->name() + " from=" + gameObject()->name());
    engine::Ref<engine::GameObject> carRef(car);
    engine::Tweens::DOMoveY(car->transform(), car->transform()->position().y + 4, 0.5f)->OnComplete([this, carRef] {
        // Cleared before the handle test, so a car destroyed during the lift does not block the
        // launcher.
        flyingQiaoQiaoB_ = false;
        if (!carRef) return;
        if (auto* f = carRef->GetComponent<Move_QuXian>()) f->SetEnabled(true);
        if (auto* b = carRef->GetComponent<engine::Rigidbody>()) {
            b->SetIsKinematic(false);
            b->SetUseGravity(true);
        }
    });
}
