#include "battle/arena/MoveCurve.h"

#include <cmath>

#include "battle/arena/Move_QuXian.h"
#include "battle/cars/Actor.h"
#include "battle/drivers/DriverSwitch.h"
#include "data/profile/GameData.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

constexpr float kStep = 0.01f;

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
    Vector3 na = a * (1 / la), nb = b * (1 / lb);
    float d = std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot(na, nb)));
    float ang = std::acos(d);
    float len = la + (lb - la) * t;
    if (ang < 1e-5f) return Vector3::LerpUnclamped(na, nb, t).normalized() * len;
    float s = std::sin(ang);
    if (s < 1e-3f) {
        // Nearly opposite: the formula below divides by almost nothing. Turn toward b in the
        // plane of the two (any plane when they are exactly opposite) by the share of the angle.
        Vector3 side = nb - na * d;
        if (side.sqrMagnitude() < 1e-12f) {
            side = Vector3::Cross(na, Vector3::up());
            if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(na, Vector3::right());
        }
        side = side.normalized();
        float turn = ang * t;
        return (na * std::cos(turn) + side * std::sin(turn)) * len;
    }
    Vector3 dir = na * (std::sin((1 - t) * ang) / s) + nb * (std::sin(t * ang) / s);
    return dir * len;
}

}  // namespace

Vector3 MoveCurve::ArcStep(Vector3 from, Vector3 to, float lower, float t) {
    Vector3 centre = (from + to) * 0.5f - Vector3(0, lower, 0);
    Vector3 next = centre + Slerp(from - centre, to - centre, t);
    // Along the arc every step comes nearer the target. A step that would not (from a point
    // the physics threw far off, where the arc degenerates) goes the same share straight.
    bool finite = std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z);
    if (!finite || Vector3::Distance(next, to) > Vector3::Distance(from, to) + 1e-3f) return Vector3::LerpUnclamped(from, to, t);
    return next;
}

void MoveCurve::OnEnable() {
    targetPos.reset();
    stepClock_ = 0;
    if (animType == 0) startPosPont = gameObject();
}

void MoveCurve::Update() {
    if (animType != 0 || !startPosPont || !targetPosPoint) return;
    if (!targetPos.set) {
        targetPos.p = targetPosPoint->transform()->position();
        targetPos.set = true;
    }
    stepClock_ += engine::Time::deltaTime();
    auto* t = startPosPont->transform();
    for (; stepClock_ >= kStep; stepClock_ -= kStep) t->SetPosition(ArcStep(t->position(), targetPos.p, 1, 0.05f));
}

void MoveCurve::OnTriggerEnter(engine::Collider& other) {
    if (animType != 1 || flyingQiaoQiaoB_ || !GameData::Instance()->IsStart) return;
    auto* body = other.attachedRigidbody();
    engine::GameObject* car = body ? body->gameObject() : other.gameObject();
    if (!car || !car->CompareTag("Car")) return;
    Actor* actor = car->GetComponent<Actor>();
    auto* flight = car->GetComponent<Move_QuXian>();
    if (!actor || !flight || actor->flying || !targetPosPoint) return;
    actor->flying = true;
    flyingQiaoQiaoB_ = true;
    if (initPosY) car->transform()->SetPosition(initPosY->position());
    Vector3 land = targetPosPoint->transform()->position();
    car->transform()->LookAt({land.x, car->transform()->position().y, land.z});
    flight->targetPosPoint = targetPosPoint;
    flight->offsetY = offsetY;
    DriverSwitch::SetDriver(car, false);
    if (body) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    engine::Trace::Emit("match", "launch car=" + car->name() + " from=" + gameObject()->name());
    engine::Ref<engine::GameObject> carRef(car);
    engine::Tweens::DOMoveY(car->transform(), car->transform()->position().y + 4, 0.5f)->OnComplete([this, carRef] {
        flyingQiaoQiaoB_ = false;
        if (!carRef) return;
        if (auto* f = carRef->GetComponent<Move_QuXian>()) f->SetEnabled(true);
        if (auto* b = carRef->GetComponent<engine::Rigidbody>()) {
            b->SetIsKinematic(false);
            b->SetUseGravity(true);
        }
    });
}
