/*
 * Works a car's held prop from its display on the car to its release. For the player, PlayerStep
 * keeps the ground flag that PlayerFire reads; for a computer car, ReleaseSkillConditionAI reacts
 * to the pick-up and ComputerStep then looks for the moment. Both paths release through
 * CreatKillEffect, which hands over to the release function in the kind's PropKind row. Effects
 * and thrown models are drawn from the pool. Whether a prop is held is kept in
 * AccountData::killIsProp for the player and in Actor::killIsProp for a computer car.
 */
#include "battle/props/CarProps.h"

#include <cmath>

#include "battle/arena/MoveCurve.h"
#include "battle/cars/Actor.h"
#include "battle/core/BattlePhysics.h"
#include "battle/props/PropKind.h"
#include "battle/props/SkillEffectManager.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

FrameWork::PoolMgr* Pool() { return FrameWork::PoolMgr::Instance(); }

// Walks up the parents, so a collider on a nested child still counts as the car. A null g gives
// false.
bool IsPartOf(GameObject* g, GameObject* car) {
    for (; g; g = g->parent())
        if (g == car) return true;
    return false;
}

}  // namespace

namespace CarProps {

// The sign is tested before the cast: -1 as a size_t would be a huge index. A kind outside the
// list gives null.
const engine::Template* EffectTemplate(const Actor& a, int kind) {
    return kind >= 0 && size_t(kind) < a.allKillEffect.size() ? a.allKillEffect[size_t(kind)] : nullptr;
}

engine::Transform* Child(const Actor& a, const char* name) {
    GameObject* g = a.gameObject()->FindChild(name);
    return g ? g->transform() : nullptr;
}

// Gives null when g is null or carries no SkillEffectManager, and then nothing is set.
SkillEffectManager* ArmEffect(GameObject* g, const Actor& owner, GameObject* parent, int kind) {
    auto* m = g ? g->GetComponent<SkillEffectManager>() : nullptr;
    if (!m) return nullptr;
    m->parent = parent;
    m->actor = const_cast<Actor*>(&owner);
    m->curSkillEffIndex = kind;
    return m;
}

// Spawns kind's effect at a named point of the car, then puts it under the car's parent there.
GameObject* SpawnAt(Actor& a, int kind, const char* point) {
    engine::Transform* p = Child(a, point);
    if (!p) return nullptr;  // a car without the point cannot release this prop
    GameObject* g = Pool()->GetGameObject(EffectTemplate(a, kind), p->localPosition(), a.gameObject());
    if (!g) return nullptr;
    // Out of the car's hierarchy, the effect no longer moves with the car. A car without a parent
    // leaves it without one too.
    g->transform()->SetParent(a.gameObject()->parent() ? a.gameObject()->parent()->transform() : nullptr, true);
    // The spawn used the point's local position, which is right only for a direct child of the
    // car; the world position settles it either way.
    g->transform()->SetPosition(p->position());
    return g;
}

void HideHold(Actor& car) {
    car.killIsCreat = false;
    HideSkillMode(car);
    HideSkillIcon(car);
}

// The index in skillModeShow is the kind. An index that matches no entry, such as -1, hides every
// model.
void ShowSkillMode(Actor& car, int killIndex) {
    auto& skillModeShow = car.skillModeShow;
    for (size_t i = 0; i < skillModeShow.size(); ++i)
        if (skillModeShow[i]) skillModeShow[i]->SetActive(int(i) == killIndex);
    // The last entry is the exhaust glow, not a kind, so the loop above has just hidden it and the
    // dash lights it here as a second entry.
    if (killIndex == PropKind::Dash && !skillModeShow.empty() && skillModeShow.back()) skillModeShow.back()->SetActive(true);
}

// The mark comes from the row's iconMark, not from the kind number. A kind without a mark leaves
// the icons as they are rather than hiding them.
void ShowSkillIcon(Actor& car, int killIndex) {
    const PropKind::Row* row = PropKind::Find(killIndex);
    int only = row ? row->iconMark : -1;
    if (only < 0) return;
    for (size_t i = 0; i < car.skillShowIcon.size(); ++i)
        if (car.skillShowIcon[i]) car.skillShowIcon[i]->SetActive(int(i) == only);
}

void HideSkillMode(Actor& car) {
    for (auto& m : car.skillModeShow)
        if (m) m->SetActive(false);
}

void HideSkillIcon(Actor& car) {
    for (auto& m : car.skillShowIcon)
        if (m) m->SetActive(false);
}

// Kinds that are fired ahead match neither branch: they stay held until ComputerStep finds a
// target.
void ReleaseSkillConditionAI(Actor& car, int killIndex) {
    const PropKind::Row* row = PropKind::Find(killIndex);
    if (!row) return;
    if (row->use == PropKind::Use::AtOnce) {
        CreatKillEffect(car, killIndex);
        car.killIsProp = false;
    } else if (row->use == PropKind::Use::DropRear || row->use == PropKind::Use::DropMine) {
        // The wait does not drop anything itself; it opens canRelease, and ComputerStep drops the
        // prop on a later frame once there is ground below.
        car.StartCoroutine(WaitReleaseSkill(car, 3, killIndex));
    }
}

engine::Routine WaitReleaseSkill(Actor& car, float waitTime, int) {
    co_await engine::WaitForSeconds(waitTime);
    // A wait of 0 leaves canRelease untouched.
    if (waitTime != 0) car.canRelease = true;
}

void CreatKillEffect(Actor& car, int kind) {
    const PropKind::Row* row = PropKind::Find(kind);
    // Only a car releases; a shield goes up on whatever took it.
    if (!(row && row->use == PropKind::Use::AtOnce) && !car.gameObject()->CompareTag("Car")) return;
    // An unknown kind on a tagged car passes the test above, so this return protects the uses of
    // row below.
    if (!row) return;
    GameObject* parentObj = car.gameObject()->parent();
    engine::Trace::Emit("match", "prop-fire car=" + car.gameObject()->name() + " kind=" + row->traceName);
    row->release(car, parentObj);
}

void PlayerFire(Actor& car, int tempKillIndex) {
    int kind = car.curKillIndex;
    const PropKind::Row* row = PropKind::Find(kind);
    if (row && (row->use == PropKind::Use::DropRear || row->use == PropKind::Use::DropMine)) {
        // The flag was set by PlayerStep. Leaving here skips the icon call and the clearing of
        // killIsProp, so a later call can try again.
        if (!AccountData::killIsCanCreat) return;  // nowhere to drop it: the prop stays held
    } else if (tempKillIndex != -1) {
        // Reached only when the held kind is not a dropped one: 0 releases a shield in place of
        // curKillIndex, while -1 releases curKillIndex itself.
        kind = PropKind::Shield;
    }
    CreatKillEffect(car, kind);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->hideKillIcon.Invoke();
    AccountData::killIsProp = false;
}

// The effect is placed and armed at once but kept inactive; CreatSkillEffectAnim shows it 0.3 s
// later, as the thrown model goes back to the pool. If SpawnAt fails, the car's held display is
// left untouched.
void ThrowAndLay(Actor& car, int kind, GameObject* parentObj, bool grows) {
    GameObject* g = SpawnAt(car, kind, "ZhaoZeCreatPoint");
    if (!g) return;
    g->transform()->SetForward(car.transform()->forward());
    // The scale is set in both cases, so the result does not depend on what a pooled object had
    // before.
    g->transform()->SetLocalScale(grows ? Vector3::zero() : Vector3::one());
    g->SetActive(false);
    ArmEffect(g, car, parentObj, kind);
    car.killIsCreat = false;
    // The held model is thrown in an arc to where the effect lies.
    GameObject* thrown = nullptr;
    if (size_t(kind) < car.skillModeShow.size() && car.skillModeShow[size_t(kind)]) {
        GameObject* model = car.skillModeShow[size_t(kind)].get();
        const engine::Template* mt = engine::LoadTemplate(std::string("Prefabs/SkillProps/Mode/") + PropKind::Word(kind));
        thrown = Pool()->GetGameObject(mt, Vector3::zero(), parentObj);
        if (thrown) {
            thrown->SetName(mt->name());
            thrown->transform()->SetPosition(model->transform()->position());
            // PropContent gives a MoveCurve only to the models of DropRear kinds; a model without
            // one stays where it was put until it is pooled.
            if (auto* curve = thrown->GetComponent<MoveCurve>()) {
                curve->targetPosPoint = Child(car, "ZhaoZeCreatPoint") ? Child(car, "ZhaoZeCreatPoint")->gameObject() : nullptr;
                curve->SetEnabled(true);
            }
        }
    }
    HideSkillMode(car);
    HideSkillIcon(car);
    car.StartCoroutine(CreatSkillEffectAnim(grows, g, thrown, 0.3f));
}

// The objects come in as Refs and are tested after the wait, because either may be gone by then.
engine::Routine CreatSkillEffectAnim(bool grows, engine::Ref<GameObject> effect1, engine::Ref<GameObject> effect2, float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    if (effect1) {
        effect1->SetActive(true);
        if (grows) {
            // Growth runs from 0 to full size in one second, starting when the effect appears and
            // not when it was spawned.
            effect1->transform()->SetLocalScale(Vector3::zero());
            engine::Tweens::DOScale(effect1->transform(), 1.0f, 1.0f);
        }
    }
    if (effect2) {
        // Switched off before pooling, since ThrowAndLay switches it on afresh for each throw.
        if (auto* curve = effect2->GetComponent<MoveCurve>()) curve->SetEnabled(false);
        Pool()->ReuseGameObject(effect2.get());
    }
}

// Casts 5 units down from the drop point that belongs to the held kind. For other kinds, or
// without the point, the flag keeps its last value; PlayerFire reads it for dropped kinds only.
void PlayerStep(Actor& car) {
    auto groundBelow = [&car](engine::Transform* from) {
        return from && BattlePhysics::Raycast(from->position(), Vector3::down(), 5, car.wallLayer);
    };
    const PropKind::Row* row = PropKind::Find(car.curKillIndex);
    if (!row) return;
    if (row->use == PropKind::Use::DropRear && car.hitInfoPoint_0) AccountData::killIsCanCreat = groundBelow(car.hitInfoPoint_0.get());
    if (row->use == PropKind::Use::DropMine && car.hitInfoPointDL) AccountData::killIsCanCreat = groundBelow(car.hitInfoPointDL.get());
}

void PickUpGlow(Actor& car, Vector3 pos) {
    if (!car.effectGuangQuan) return;
    auto* fx = Pool()->GetGameObject(car.effectGuangQuan, pos + Vector3(0, 1, 0), nullptr);
    if (!fx) return;
    fx->SetName(car.effectGuangQuan->name());
    // It flies to the car and goes back to the pool when it arrives.
    if (auto* m = fx->GetComponent<SkillEffectManager>()) {
        m->curSkillEffIndex = -1;
        m->actor = &car;
    }
}

// The hooks are filled by position, so this order must match the fields of heldProps.
void Install() { Actor::heldProps = {PlayerFire, ComputerStep, PlayerStep, PickUpGlow}; }

// A kind has a single use, so at most one of the two steps below can release in a frame.
void ComputerStep(Actor& car) {
    const int held = car.curKillIndex;
    const PropKind::Row* row = PropKind::Find(held);
    if (!row) return;
    const PropKind::Use use = row->use;
    // 1. What is fired goes when something lies ahead (never the car itself).
    if (car.hitInfoPoint_1 && (use == PropKind::Use::Ahead || use == PropKind::Use::AheadOverGround) && car.killIsProp) {
        Vector3 from = car.hitInfoPoint_1->position();
        bool ahead = false;
        for (auto& h : engine::Physics::RaycastAll(from, car.transform()->forward(), 10, engine::Physics::AllLayers)) {
            GameObject* g = h.collider ? h.collider->gameObject() : nullptr;
            // The ray covers all layers and may start inside the car, so its own parts are skipped
            // and the search goes on to the next hit.
            if (!g || IsPartOf(g, car.gameObject())) continue;
            ahead = true;
            break;
        }
        if (ahead) {
            // AheadOverGround needs a second ray, 5 units down from a spot 7 units ahead of
            // hitInfoPoint_1. If it finds nothing, the prop stays held and both tests run again
            // next frame.
            if (use != PropKind::Use::AheadOverGround) {
                car.killIsProp = false;
                CreatKillEffect(car, held);
            } else if (BattlePhysics::Raycast(from + car.transform()->forward() * 7, Vector3::down(), 5, BattlePhysics::WallMask())) {
                car.killIsProp = false;
                CreatKillEffect(car, held);
            }
        }
    }
    // 2. What is dropped goes from the rear point or the mine point, over ground only.
    auto dropOverGround = [&](const engine::Ref<engine::Transform>& point, bool kindMatches) {
        // canRelease turns true only after the wait started at pick-up, so a prop just taken is
        // not dropped at once.
        if (!point || !kindMatches || !car.killIsProp || !car.canRelease) return;
        if (!BattlePhysics::Raycast(point->position(), Vector3::down(), 5, BattlePhysics::WallMask())) return;
        // Both flags are cleared before the release, so the next frame cannot drop the same prop
        // again.
        car.canRelease = false;
        car.killIsProp = false;
        CreatKillEffect(car, held);
    };
    dropOverGround(car.hitInfoPoint_0, use == PropKind::Use::DropRear);
    dropOverGround(car.hitInfoPointDL, use == PropKind::Use::DropMine);
}

}  // namespace CarProps
