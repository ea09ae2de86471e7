#include "battle/props/SkillEffectManager.h"

#include <algorithm>

#include "battle/cars/Actor.h"
#include "battle/cars/CarData.h"
#include "battle/cars/DriverSwitch.h"
#include "battle/core/BattlePhysics.h"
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
std::vector<SkillEffectManager*>& LiveList() {
    static std::vector<SkillEffectManager*> live;
    return live;
}

FrameWork::PoolMgr* Pool() { return FrameWork::PoolMgr::Instance(); }

}  // namespace

bool SkillEffectManager::IsShielded(const Actor& car) {
    GameObject* s = car.gameObject()->FindChild("myHuDun");
    return s && s->activeInHierarchy();
}

Actor* SkillEffectManager::CarOf(GameObject* g) {
    if (!g || !g->CompareTag("Car")) return nullptr;
    Actor* a = g->GetComponent<Actor>();
    return a && a->data ? a : nullptr;
}

Actor* SkillEffectManager::CarOf(engine::Collider& c) {
    auto* body = c.attachedRigidbody();
    return CarOf(body ? body->gameObject() : c.gameObject());
}

void SkillEffectManager::OnEnable() {
    timer = 0;
    finished_ = false;
    dashGiven_ = false;
    actors.clear();
    LiveList().push_back(this);
}

void SkillEffectManager::OnDisable() {
    CancelInvoke();
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    TakeBackDash();
    auto left = std::move(actors);
    actors.clear();
    const PropKind::Row* row = PropKind::Find(curSkillEffIndex);
    for (auto& [car, taken] : left)
        if (car && row && row->effectLeft) row->effectLeft(*this, *car, taken);
    actor.reset();
    parent.reset();
}

void SkillEffectManager::Finish() {
    if (finished_) return;
    finished_ = true;
    if (const PropKind::Row* row = PropKind::Find(curSkillEffIndex); row && !row->pooledEffect) {
        TakeBackDash();
        engine::Object::Destroy(gameObject());
        return;
    }
    Pool()->ReuseGameObject(gameObject());
}

void SkillEffectManager::Update() {
    float dt = engine::Time::deltaTime();
    if (curSkillEffIndex != -1) {
        if (const PropKind::Row* row = PropKind::Find(curSkillEffIndex); row && row->effectUpdate) row->effectUpdate(*this, dt);
        return;
    }
    // The pick-up glow flies into its car.
    if (actor) {
        Vector3 to = actor->transform()->position() - transform()->position();
        if (to.magnitude() < 0.5f) {
            Finish();
        } else {
            transform()->SetForward(to.normalized());
            transform()->SetPosition(transform()->position() + to.normalized() * std::min(moveSpeed * dt, to.magnitude()));
        }
    } else {
        Finish();
    }
}

void SkillEffectManager::FlyStep(float dt) {
    transform()->SetPosition(transform()->position() + transform()->forward() * (moveSpeed * dt));
    timer += dt;
    if (timer > flyTime) Finish();
}

void SkillEffectManager::LieStep(float dt) {
    // Counted only while shown (the throw lands 0.3 s after the release).
    if (!gameObject()->activeSelf()) return;
    timer += dt;
    if (timer > lifeTime) Finish();
}

const std::vector<SkillEffectManager*>& SkillEffectManager::Live() { return LiveList(); }

void SkillEffectManager::Explode(Vector3 at, GameObject* under) {
    if (!explosionEff) return;
    if (auto* fx = engine::Instantiate(explosionEff, under)) fx->transform()->SetPosition(at);
}

void SkillEffectManager::OnCollisionEnter(const engine::Collision& c) {
    if (finished_) return;
    const PropKind::Row* row = PropKind::Find(curSkillEffIndex);
    if (!row || !row->effectTouch) return;
    if (Actor* car = CarOf(c.gameObject)) row->effectTouch(*this, *car);
}

void SkillEffectManager::OnTriggerEnter(engine::Collider& other) {
    if (finished_) return;
    Actor* car = CarOf(other);
    if (!car) return;
    if (const PropKind::Row* row = PropKind::Find(curSkillEffIndex); row && row->effectEnter) row->effectEnter(*this, *car);
}

void SkillEffectManager::OnTriggerExit(engine::Collider& other) {
    Actor* car = CarOf(other);
    if (!car) return;
    if (const PropKind::Row* row = PropKind::Find(curSkillEffIndex); row && row->effectExit) row->effectExit(*this, *car);
}

void SkillEffectManager::PlaySkillAnim(int index) {
    if (index != PropKind::Dash || !actor) return;
    CarData& d = *actor->data;
    d.AddSpeed = 4 * d.Speed;
    d.Speed += d.AddSpeed;
    dashGiven_ = true;
    CancelInvoke("HideSelf");
    Invoke("HideSelf", showTime, [this] { HideSelf(); });
}

void SkillEffectManager::TakeBackDash() {
    if (!dashGiven_) return;
    dashGiven_ = false;
    if (!actor || !actor->data) return;
    actor->data->Speed -= actor->data->AddSpeed;
    actor->data->AddSpeed = 0;
}

void SkillEffectManager::HideSelf() {
    TakeBackDash();
    if (actor) actor->killIsCreat = false;
    Finish();
}

void SkillEffectManager::Freeze(Actor& car, Actor* owner) {
    GameObject* carObj = car.gameObject();
    bool isPlayer = Actor::IsPlayerCarObject(carObj);
    if (GameObject* old = carObj->FindChild("bingdan_hit")) Pool()->ReuseGameObject(old);
    const engine::Template* t = engine::LoadTemplate("Prefabs/SkillEffect/bingdan_hit");
    GameObject* fx = Pool()->GetGameObject(t, Vector3::zero(), carObj);
    if (!fx) return;
    fx->SetName(t->name());
    if (auto* m = fx->GetComponent<Bingdan_hitManager>()) {
        m->actor = &car;
        if (!isPlayer) {
            m->actorSelf = owner;
            m->showTime = Bingdan_hitManager::kDefaultTime + (owner ? CarData::SkillBonus(owner->carIndex, 7) : 0);
        }
        m->Arm();
    }
    if (isPlayer) DriverSwitch::SetDriver(carObj, false);
    else DriverSwitch::SetTrees(carObj, false);
}
