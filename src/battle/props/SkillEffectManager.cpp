/*
 * Runs a prop effect from release to end, choosing its behaviour by curSkillEffIndex. OnEnable
 * resets the state a pooled object may carry over, Update moves or times the effect, and the
 * collision and trigger callbacks apply it to cars. Finish ends it, and OnDisable gives back
 * whatever cars still owe to it, however it ended. The actors list records the cars currently
 * slowed, and the live list lets one smoke cloud see the others.
 */
#include "battle/props/SkillEffectManager.h"

#include <algorithm>

#include "battle/cars/Actor.h"
#include "battle/cars/CarData.h"
#include "battle/drivers/DriverSwitch.h"
#include "battle/match/BattlePhysics.h"
#include "battle/props/Bingdan_hitManager.h"
#include "battle/props/PropKind.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/flow/PoolMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Every effect in play, for the question "is this car inside another cloud".
std::vector<SkillEffectManager*>& Live() {
    static std::vector<SkillEffectManager*> live;
    return live;
}

FrameWork::PoolMgr* Pool() { return FrameWork::PoolMgr::Instance(); }

}  // namespace

// Returns a car only when it has the tag, an Actor and its data, so the callbacks can use
// car->data without another check.
Actor* SkillEffectManager::CarOf(GameObject* g) {
    if (!g || !g->CompareTag("Car")) return nullptr;
    Actor* a = g->GetComponent<Actor>();
    return a && a->data ? a : nullptr;
}

Actor* SkillEffectManager::CarOf(engine::Collider& c) {
    auto* body = c.attachedRigidbody();
    // A collider on a child part leads to the object holding the rigidbody; one without a body
    // stands for its own object.
    return CarOf(body ? body->gameObject() : c.gameObject());
}

void SkillEffectManager::OnEnable() {
    timer = 0;
    finished_ = false;
    dashGiven_ = false;
    actors.clear();
    Live().push_back(this);
}

void SkillEffectManager::OnDisable() {
    CancelInvoke();
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Must run before actor is reset below, since the dash's speed is given back through it.
    TakeBackDash();
    // The list is moved out first because CloudExit erases from actors, which would break a loop
    // running over it.
    auto left = std::move(actors);
    actors.clear();
    for (auto& [car, taken] : left) {
        if (!car) continue;
        if (curSkillEffIndex == PropKind::OilDrum) {
            car->data->Speed += taken;
            car->data->downSpeed = std::max(0.0f, car->data->downSpeed - taken);
        } else if (curSkillEffIndex == PropKind::Smoke) {
            CloudExit(*car);
        }
    }
    actor.reset();
    parent.reset();
}

// The flag makes the end happen once: several contacts in one frame can't return the object to the
// pool twice. OnEnable clears it for the next use.
void SkillEffectManager::Finish() {
    if (finished_) return;
    finished_ = true;
    if (curSkillEffIndex == PropKind::Dash) {
        TakeBackDash();
        engine::Object::Destroy(gameObject());
        return;
    }
    Pool()->ReuseGameObject(gameObject());
}

void SkillEffectManager::Update() {
    float dt = engine::Time::deltaTime();
    switch (curSkillEffIndex) {
    case PropKind::Mine:
        // A mine has no timer; it waits until a car touches it or it has fallen to a height of
        // -10.
        if (transform()->position().y <= -10) Finish();
        break;
    case PropKind::Missile:
    case PropKind::IceBomb:
        // With the default speed of 12 and flight time of 10 s, a shot covers about 120 units
        // before it ends.
        transform()->SetPosition(transform()->position() + transform()->forward() * (moveSpeed * dt));
        timer += dt;
        if (timer > flyTime) Finish();
        break;
    case PropKind::OilDrum:
    case PropKind::Smoke:
        // Counted only while shown (the throw lands 0.3 s after the release).
        if (gameObject()->activeSelf()) {
            timer += dt;
            if (timer > lifeTime) Finish();
        }
        break;
    // The pick-up glow homes in on its car, and ends when within 0.5 of it or when the car is
    // gone.
    case -1:
        if (actor) {
            Vector3 to = actor->transform()->position() - transform()->position();
            if (to.magnitude() < 0.5f) {
                Finish();
            } else {
                transform()->SetForward(to.normalized());
                // The step is capped at the remaining distance so the glow can't overshoot: at 0.6
                // away with a step of 1, it moves 0.6.
                transform()->SetPosition(transform()->position() + to.normalized() * std::min(moveSpeed * dt, to.magnitude()));
            }
        } else {
            Finish();
        }
        break;
    default:
        break;
    }
}

void SkillEffectManager::Explode(Vector3 at, GameObject* under) {
    if (!explosionEff) return;
    if (auto* fx = engine::Instantiate(explosionEff, under)) fx->transform()->SetPosition(at);
}

void SkillEffectManager::OnCollisionEnter(const engine::Collision& c) {
    if (curSkillEffIndex != PropKind::Mine || finished_) return;
    Actor* car = CarOf(c.gameObject);
    if (!car) return;
    Explode(car->transform()->position(), car->gameObject()->parent());
    // A shield stops the push and the credit for the hit, but the mine still explodes and is used
    // up. A car that touches its own mine is pushed, without being recorded as its own attacker.
    if (!car->IsShielded()) {
        float f = GameConst::diLeiAddFore;
        BattlePhysics::AddForceAtPosition(car->gameObject(), Vector3(-f, 0, -f), car->transform()->position());
        if (actor && actor.get() != car) car->data->LastHit = actor->gameObject();
    }
    engine::Trace::Emit("match", "prop-hit kind=mine car=" + car->gameObject()->name() + (car->IsShielded() ? " shielded" : ""));
    Finish();
}

void SkillEffectManager::OnTriggerEnter(engine::Collider& other) {
    if (finished_) return;
    Actor* car = CarOf(other);
    if (!car) return;
    switch (curSkillEffIndex) {
    case PropKind::Missile: {
        if (!car->IsShielded() && actor && !car->flying && actor.get() != car) {
            GameObject* under = car->gameObject()->parent();
            Explode(car->transform()->TransformPoint({0, 0.7f, 0}), under);
            if (car->GetComponent<engine::Rigidbody>()) {
                BattlePhysics::AddImpulse(car->gameObject(), transform()->forward().normalized() * GameConst::danDanAddFore);
                car->daodanIsAttack = true;
            }
            car->data->LastHit = actor->gameObject();
            engine::Trace::Emit("match", "prop-hit kind=missile car=" + car->gameObject()->name() + " by=" + actor->gameObject()->name());
        }
        // Outside the test above, so a shielded or flying car still stops the missile. An ice bomb
        // ends only when it freezes someone and otherwise flies on.
        Finish();
        break;
    }
    case PropKind::IceBomb:
        if (!car->IsShielded() && actor && !car->flying && actor.get() != car) {
            Freeze(*car, actor.get());
            engine::Trace::Emit("match", "prop-hit kind=icebomb car=" + car->gameObject()->name() + " by=" + actor->gameObject()->name());
            Finish();
        }
        break;
    case PropKind::OilDrum:
        SlickEnter(*car);
        break;
    case PropKind::Smoke:
        if (!Actor::IsPlayerCarObject(car->gameObject())) CloudEnter(*car);
        break;
    default:
        break;
    }
}

void SkillEffectManager::OnTriggerExit(engine::Collider& other) {
    Actor* car = CarOf(other);
    if (!car) return;
    if (curSkillEffIndex == PropKind::OilDrum) SlickExit(*car);
    else if (curSkillEffIndex == PropKind::Smoke && !Actor::IsPlayerCarObject(car->gameObject())) CloudExit(*car);
}

// Takes 70% of the speed the car has now and remembers the amount. At speed 10 one slick takes 7
// and leaves 3; a second one overlapping it takes 2.1 and leaves 0.9. Leaving both, in either
// order, restores 10. A car already listed is skipped, so its further colliders don't slow it
// again.
void SkillEffectManager::SlickEnter(Actor& car) {
    for (auto& [a, t] : actors)
        if (a.get() == &car) return;
    float take = 0.7f * car.data->Speed;
    car.data->Speed -= take;
    car.data->downSpeed += take;
    actors.emplace_back(&car, take);
}

void SkillEffectManager::SlickExit(Actor& car) {
    auto it = std::find_if(actors.begin(), actors.end(), [&](auto& e) { return e.first.get() == &car; });
    if (it == actors.end()) return;
    // Exactly what this slick took, so overlapping slicks leave the speed as it was.
    car.data->Speed += it->second;
    // Clamped so that rounding can't leave the total slightly below zero.
    car.data->downSpeed = std::max(0.0f, car.data->downSpeed - it->second);
    actors.erase(it);
}

void SkillEffectManager::CloudEnter(Actor& car) {
    for (auto& [a, t] : actors)
        if (a.get() == &car) return;
    // Assigned rather than added, so overlapping clouds don't slow the turning further. The 0
    // stored with the car means there is no speed to give back.
    car.data->downRotateSpeed = 0.7f * car.mRotation;
    actors.emplace_back(&car, 0.0f);
}

// Drops the car from this cloud first, then looks through the other live clouds. The turning is
// restored only when none of them still lists the car.
void SkillEffectManager::CloudExit(Actor& car) {
    actors.erase(std::remove_if(actors.begin(), actors.end(), [&](auto& e) { return e.first.get() == &car; }), actors.end());
    // Still inside another cloud: the slow turning stays.
    for (auto* m : Live()) {
        if (m == this || m->curSkillEffIndex != PropKind::Smoke) continue;
        for (auto& [a, t] : m->actors)
            if (a.get() == &car) return;
    }
    car.data->downRotateSpeed = 0;
}

void SkillEffectManager::PlaySkillAnim(int index) {
    if (index != PropKind::Dash || !actor) return;
    CarData& d = *actor->data;
    // At speed 10 the extra is 40 and the car runs at 50. The extra is kept in the car's data,
    // where a second dash would overwrite it, so a running dash must be taken back before a new
    // one starts.
    d.AddSpeed = 4 * d.Speed;
    d.Speed += d.AddSpeed;
    dashGiven_ = true;
    CancelInvoke("HideSelf");
    Invoke("HideSelf", showTime, [this] { HideSelf(); });
}

// The flag is cleared before anything else, so the calls from HideSelf, Finish and OnDisable
// together subtract the extra only once.
void SkillEffectManager::TakeBackDash() {
    if (!dashGiven_) return;
    dashGiven_ = false;
    if (!actor || !actor->data) return;
    actor->data->Speed -= actor->data->AddSpeed;
    actor->data->AddSpeed = 0;
}

// Frees the car's killIsCreat before Finish, because ending the effect leads to OnDisable, which
// drops the reference to the car.
void SkillEffectManager::HideSelf() {
    TakeBackDash();
    if (actor) actor->killIsCreat = false;
    Finish();
}

void SkillEffectManager::Freeze(Actor& car, Actor* owner) {
    GameObject* carObj = car.gameObject();
    bool isPlayer = Actor::IsPlayerCarObject(carObj);
    // An earlier freeze goes back to the pool first, so a second hit replaces it instead of
    // stacking another on the car.
    if (GameObject* old = carObj->FindChild("bingdan_hit")) Pool()->ReuseGameObject(old);
    const engine::Template* t = engine::LoadTemplate("Prefabs/SkillEffect/bingdan_hit");
    GameObject* fx = Pool()->GetGameObject(t, Vector3::zero(), carObj);
    if (!fx) return;
    fx->SetName(t->name());
    if (auto* m = fx->GetComponent<Bingdan_hitManager>()) {
        m->actor = &car;
        if (!isPlayer) {
            m->actorSelf = owner;
            // A computer car stays frozen longer by the bonus of the car that fired; without an
            // owner the bonus is 0.
            m->showTime = Bingdan_hitManager::kDefaultTime + (owner ? CarData::SkillBonus(owner->carIndex, 7) : 0);
        }
        m->Arm();
    }
    if (isPlayer) DriverSwitch::SetDriver(carObj, false);
    else DriverSwitch::SetTrees(carObj, false);
}
