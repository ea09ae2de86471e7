// The car body's prop release: what each kind spawns, where and at what size, the held prop's
// display on the car, and a computer car's own moments to release.
#include <cmath>

#include "battle/arena/MoveCurve.h"
#include "battle/cars/Actor.h"
#include "battle/match/BattlePhysics.h"
#include "battle/props/PropKind.h"
#include "battle/props/SkillEffectDestory.h"
#include "battle/props/SkillEffectManager.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "framework/flow/PoolMgr.h"

using engine::GameObject;
using engine::Vector3;

namespace {

FrameWork::PoolMgr* Pool() { return FrameWork::PoolMgr::Instance(); }

// Null for a kind outside the car's effect list, so callers can pass a kind unchecked.
const engine::Template* EffectTemplate(const Actor& a, int kind) {
    return kind >= 0 && size_t(kind) < a.allKillEffect.size() ? a.allKillEffect[size_t(kind)] : nullptr;
}

engine::Transform* Child(const Actor& a, const char* name) {
    GameObject* g = a.gameObject()->FindChild(name);
    return g ? g->transform() : nullptr;
}

// Tells a spawned effect who released it and which kind it is. Returns null, with nothing set,
// when the object is missing or has no SkillEffectManager.
SkillEffectManager* Effect(GameObject* g, const Actor& owner, GameObject* parent, int kind) {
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
    // The effect is created under the car and then moved out to the car's parent, so it stays
    // where it was dropped instead of travelling with the car. Setting the world position
    // afterwards puts it exactly on the named point.
    GameObject* g = Pool()->GetGameObject(EffectTemplate(a, kind), p->localPosition(), a.gameObject());
    if (!g) return nullptr;
    g->transform()->SetParent(a.gameObject()->parent() ? a.gameObject()->parent()->transform() : nullptr, true);
    g->transform()->SetPosition(p->position());
    return g;
}

// Walks up from g to the root, so the car itself and everything nested under it count as part of
// it.
bool IsPartOf(GameObject* g, GameObject* car) {
    for (; g; g = g->parent())
        if (g == car) return true;
    return false;
}

}  // namespace

// The shield is found by name. CreatKillEffect names a new shield after its template, so that
// template has to be called "myHuDun" for this test and the replacement of an old shield to work.
bool Actor::IsShielded() const {
    GameObject* s = gameObject()->FindChild("myHuDun");
    return s && s->activeInHierarchy();
}

// Shows the model whose index equals the kind and hides the others; an index that matches none
// hides them all. Dash also shows the last entry, which has to happen after the loop because the
// loop has just hidden it.
void Actor::ShowSkillMode(int killIndex) {
    for (size_t i = 0; i < skillModeShow.size(); ++i)
        if (skillModeShow[i]) skillModeShow[i]->SetActive(int(i) == killIndex);
    if (killIndex == PropKind::Dash && !skillModeShow.empty() && skillModeShow.back()) skillModeShow.back()->SetActive(true);
}

// Kinds share icons: the mine uses 1, oil drum and smoke use 0, missile and ice bomb use 2. A kind
// without an icon returns early and leaves the current icons as they are.
void Actor::ShowSkillIcon(int killIndex) {
    int only = killIndex == PropKind::Mine ? 1
               : (killIndex == PropKind::OilDrum || killIndex == PropKind::Smoke) ? 0
               : (killIndex == PropKind::Missile || killIndex == PropKind::IceBomb) ? 2
                                                                                      : -1;
    if (only < 0) return;
    for (size_t i = 0; i < skillShowIcon.size(); ++i)
        if (skillShowIcon[i]) skillShowIcon[i]->SetActive(int(i) == only);
}

void Actor::HideSkillMode() {
    for (auto& m : skillModeShow)
        if (m) m->SetActive(false);
}

void Actor::HideSkillIcon() {
    for (auto& m : skillShowIcon)
        if (m) m->SetActive(false);
}

// Called for a computer car's prop. A shield is used at once; mine, oil drum and smoke become
// releasable after three seconds, and Update then picks the moment. The remaining kinds need no
// wait, as Update fires them on what lies ahead.
void Actor::ReleaseSkillConditionAI(int killIndex) {
    if (killIndex == PropKind::Shield) {
        CreatKillEffect(PropKind::Shield);
        killIsProp = false;
    } else if (killIndex == PropKind::Mine || killIndex == PropKind::OilDrum || killIndex == PropKind::Smoke) {
        StartCoroutine(WaitReleaseSkill(3, killIndex));
    }
}

// Opens the canRelease gate that Update tests before dropping a prop. A wait of 0 leaves the gate
// unchanged.
engine::Routine Actor::WaitReleaseSkill(float waitTime, int) {
    co_await engine::WaitForSeconds(waitTime);
    if (waitTime != 0) canRelease = true;
}

// Releases a prop of the given kind for any car, player or computer. Everything except the shield
// requires the "Car" tag. When the main effect can't be spawned, the method returns early and
// leaves killIsCreat and the held display untouched. The trace line is written before the spawn,
// so it records the attempt.
void Actor::CreatKillEffect(int kind, Vector3) {
    if (kind != PropKind::Shield && !gameObject()->CompareTag("Car")) return;
    if (!PropKind::Valid(kind)) return;
    GameObject* parentObj = gameObject()->parent();
    engine::Trace::Emit("match", "prop-fire car=" + gameObject()->name() + " kind=" + PropKind::TraceName(kind));
    auto hideHold = [this] {
        killIsCreat = false;
        HideSkillMode();
        HideSkillIcon();
    };
    switch (kind) {
    case PropKind::Shield: {
        // A second shield replaces the first, which goes back to the pool at once.
        if (GameObject* old = gameObject()->FindChild("myHuDun"); old && old->activeSelf()) Pool()->ReuseGameObject(old);
        const engine::Template* t = EffectTemplate(*this, kind);
        // The shield remains a child of the car and moves with it.
        GameObject* g = Pool()->GetGameObject(t, {0, 0.5f, 0}, gameObject());
        if (!g) return;
        g->SetName(t->name());
        killIsCreat = true;
        if (auto* life = g->GetComponent<SkillEffectDestory>()) {
            float bonus = CarData::SkillBonus(carIndex, 5);
            engine::Log::Debug("护盾时间加成：", bonus);
            life->actor = this;
            // The lifetime is three seconds plus the car's bonus, so a bonus of 1 gives 4. It is
            // set before Arm.
            life->time = 3 + bonus;
            life->Arm();
        }
        break;
    }
    case PropKind::Mine: {
        GameObject* g = SpawnAt(*this, kind, "dLeiCreatPoint");
        if (!g) return;
        g->transform()->SetForward(transform()->forward());
        // The mine starts at size zero and grows to 3 within a second.
        g->transform()->SetLocalScale(Vector3::zero());
        engine::Tweens::DOScale(g->transform(), 3.0f, 1.0f);
        Effect(g, *this, parentObj, kind);
        hideHold();
        break;
    }
    case PropKind::Missile: {
        const engine::Template* t = EffectTemplate(*this, kind);
        // Builds one missile just ahead of the car, then hands it to the car's parent with its
        // world position kept, so that later turns of the car don't drag it along. The main
        // missile and the extra ones share this setup.
        auto make = [&]() -> GameObject* {
            GameObject* g = Pool()->GetGameObject(t, {0, 0.7f, 3}, gameObject());
            if (!g) return nullptr;
            g->SetName(t->name());
            g->transform()->SetParent(parentObj ? parentObj->transform() : nullptr, true);
            g->transform()->SetForward(transform()->forward());
            g->transform()->SetLocalScale(Vector3::one() * 5);
            Effect(g, *this, parentObj, kind);
            return g;
        };
        GameObject* main = make();
        if (!main) return;
        // The bonus is the number of missiles added to the main one.
        int n = int(CarData::SkillBonus(carIndex, 2));
        if (n != 0) engine::Log::Debug("导弹数量加成：", n);
        struct Fan { float dx, turn; };
        std::vector<Fan> extra;
        Fan mainMove{0, 0};
        // The fan stays symmetric, with 0.5 units and 5 degrees per step. An even bonus keeps the
        // main missile in the middle: 2 adds one at -0.5 and one at 0.5. An odd bonus leaves no
        // middle, so the main one takes a side place: with 3, the extras go to -1, 0.5 and 1 and
        // the main missile to -0.5.
        switch (n) {
        case 1: extra = {{-0.5f, -5}}; mainMove = {0.5f, 5}; break;
        case 2: extra = {{-0.5f, -5}, {0.5f, 5}}; break;
        case 3: extra = {{-1, -10}, {0.5f, 5}, {1, 10}}; mainMove = {-0.5f, -5}; break;
        case 4: extra = {{-0.5f, -5}, {-1, -10}, {0.5f, 5}, {1, 10}}; break;
        default: break;
        }
        // Read before the main missile moves, so that all offsets count from the same starting
        // point.
        Vector3 at = main->transform()->position();
        for (const Fan& f : extra) {
            GameObject* g = make();
            // An extra missile that fails to spawn is left out and the others still fly.
            if (!g) continue;
            g->transform()->SetPosition(at + Vector3(f.dx, 0, 0));
            g->transform()->Rotate(Vector3::up(), f.turn, false);
        }
        if (mainMove.dx != 0) {
            main->transform()->SetPosition(at + Vector3(mainMove.dx, 0, 0));
            main->transform()->Rotate(Vector3::up(), mainMove.turn, false);
        }
        hideHold();
        break;
    }
    case PropKind::Dash: {
        const engine::Template* t = EffectTemplate(*this, kind);
        // Checked first, so a missing template leaves a running dash alone.
        if (!t) return;
        // The running dash gives its extra speed back before the new one takes its own.
        if (GameObject* old = gameObject()->FindChild(t->name())) {
            if (auto* m = old->GetComponent<SkillEffectManager>()) m->TakeBackDash();
            // The new name keeps lookups from taking the old dash for the new one, even if it is
            // not removed at once.
            old->SetName(t->name() + "_ended");
            engine::Object::Destroy(old);
        }
        GameObject* g = engine::Instantiate(t, gameObject());
        if (!g) return;
        g->SetName(t->name());
        g->transform()->SetLocalScale(Vector3::one());
        if (engine::Transform* p = Child(*this, "chongciEffPoint")) g->transform()->SetLocalPosition(p->localPosition());
        // The parent passed here is the car itself, where the other kinds pass the car's parent.
        auto* m = Effect(g, *this, gameObject(), kind);
        killIsCreat = true;
        float bonus = CarData::SkillBonus(carIndex, 8);
        engine::Log::Debug("冲刺时间加成：", bonus);
        if (m) {
            // The dash lasts half a second plus the bonus, and showTime is set before the
            // animation is started.
            m->showTime = 0.5f + bonus;
            m->PlaySkillAnim(PropKind::Dash);
        }
        // The display is hidden directly because hideHold would also clear killIsCreat, which
        // stays true for a dash.
        HideSkillMode();
        HideSkillIcon();
        break;
    }
    case PropKind::IceBomb: {
        GameObject* g = SpawnAt(*this, kind, "BingDanCreatPoint");
        if (!g) return;
        g->transform()->SetForward(transform()->forward());
        // Unlike the mine, the ice bomb appears at full size at once.
        g->transform()->SetLocalScale(Vector3::one());
        Effect(g, *this, parentObj, kind);
        hideHold();
        break;
    }
    case PropKind::OilDrum:
    case PropKind::Smoke: {
        GameObject* g = SpawnAt(*this, kind, "ZhaoZeCreatPoint");
        if (!g) return;
        g->transform()->SetForward(transform()->forward());
        if (kind == PropKind::OilDrum) {
            float bonus = CarData::SkillBonus(carIndex, 3);
            engine::Log::Debug("沼泽范围加成：", bonus);
            g->transform()->SetLocalScale(Vector3::zero());
        } else {
            g->transform()->SetLocalScale(Vector3::one());
        }
        // The effect is already in place but stays hidden until CreatSkillEffectAnim shows it
        // after the throw.
        g->SetActive(false);
        Effect(g, *this, parentObj, kind);
        killIsCreat = false;
        // The held model is thrown in an arc to where the effect lies.
        GameObject* thrown = nullptr;
        // Without a held model there is nothing to throw; thrown stays null and the effect still
        // appears after the same delay.
        if (size_t(kind) < skillModeShow.size() && skillModeShow[size_t(kind)]) {
            GameObject* model = skillModeShow[size_t(kind)].get();
            const engine::Template* mt = engine::LoadTemplate(std::string("Prefabs/SkillProps/Mode/") + PropKind::Word(kind));
            thrown = Pool()->GetGameObject(mt, Vector3::zero(), parentObj);
            if (thrown) {
                thrown->SetName(mt->name());
                thrown->transform()->SetPosition(model->transform()->position());
                if (auto* curve = thrown->GetComponent<MoveCurve>()) {
                    curve->targetPosPoint = Child(*this, "ZhaoZeCreatPoint") ? Child(*this, "ZhaoZeCreatPoint")->gameObject() : nullptr;
                    // The curve is enabled only once its target is set.
                    curve->SetEnabled(true);
                }
            }
        }
        HideSkillMode();
        HideSkillIcon();
        StartCoroutine(CreatSkillEffectAnim(kind, g, thrown, 0.3f));
        break;
    }
    default:
        break;
    }
}

// Ends the throw: reveals the effect and returns the thrown model to the pool. The references are
// tested after the wait because either object may be gone or may never have existed.
engine::Routine Actor::CreatSkillEffectAnim(int skillIndex, engine::Ref<GameObject> effect1, engine::Ref<GameObject> effect2, float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    if (skillIndex != PropKind::OilDrum && skillIndex != PropKind::Smoke) co_return;
    if (effect1) {
        effect1->SetActive(true);
        if (skillIndex == PropKind::OilDrum) {
            // Scale is put back to zero so that the oil patch grows from nothing to full size in
            // one second. Smoke shows at the size it was given.
            effect1->transform()->SetLocalScale(Vector3::zero());
            engine::Tweens::DOScale(effect1->transform(), 1.0f, 1.0f);
        }
    }
    if (effect2) {
        // Disabled before pooling, so that a reused model does not start moving before it has a
        // new target.
        if (auto* curve = effect2->GetComponent<MoveCurve>()) curve->SetEnabled(false);
        Pool()->ReuseGameObject(effect2.get());
    }
}

// Runs the release decisions for computer cars only; the player's car returns at once. Clearing
// killIsProp before each release means a held prop is fired once, even though the conditions are
// tested every frame.
void Actor::Update() {
    if (!gameObject()->CompareTag("Car") || IsPlayerCarByName()) return;
    const int held = curKillIndex;
    // 1. Missile, ice bomb and dash go when something lies ahead (never the car itself).
    if (hitInfoPoint_1 && (held == PropKind::Missile || held == PropKind::Dash || held == PropKind::IceBomb) && killIsProp) {
        Vector3 from = hitInfoPoint_1->position();
        bool ahead = false;
        // The ray reaches 10 units on all layers, so any collider outside the car counts as a
        // target, not just an opponent.
        for (auto& h : engine::Physics::RaycastAll(from, transform()->forward(), 10, engine::Physics::AllLayers)) {
            GameObject* g = h.collider ? h.collider->gameObject() : nullptr;
            if (!g || IsPartOf(g, gameObject())) continue;
            ahead = true;
            break;
        }
        if (ahead) {
            // Missile and ice bomb go as soon as something is ahead. The dash also needs
            // BattlePhysics::Raycast to report ground within 5 units below a point 7 units ahead;
            // while it reports none, the dash stays held.
            if (held != PropKind::Dash) {
                killIsProp = false;
                CreatKillEffect(held);
            } else if (BattlePhysics::Raycast(from + transform()->forward() * 7, Vector3::down(), 5, BattlePhysics::WallMask())) {
                killIsProp = false;
                CreatKillEffect(held);
            }
        }
    }
    // 2. and 3. Oil drum and smoke from the rear point, the mine from its drop point, over ground only.
    auto dropOverGround = [&](const engine::Ref<engine::Transform>& point, bool kindMatches) {
        // All of these must hold: the car has the drop point, holds a matching kind, and
        // WaitReleaseSkill has opened the gate.
        if (!point || !kindMatches || !killIsProp || !canRelease) return;
        if (!BattlePhysics::Raycast(point->position(), Vector3::down(), 5, BattlePhysics::WallMask())) return;
        // The gate closes again on release, so the next dropped prop has to serve its own wait.
        canRelease = false;
        killIsProp = false;
        CreatKillEffect(held);
    };
    dropOverGround(hitInfoPoint_0, held == PropKind::OilDrum || held == PropKind::Smoke);
    dropOverGround(hitInfoPointDL, held == PropKind::Mine);
    // 4. A missile hit stops the car's driving for a moment.
    if (daodanIsAttack) {
        // The flag is consumed here, so each hit is handled once.
        daodanIsAttack = false;
        daoDanHitTime = true;
        // The earlier timer is cancelled so that a second hit restarts the full stop; otherwise
        // the first timer would end it early.
        CancelInvoke("UpdateDaoDanHitTime");
        Invoke("UpdateDaoDanHitTime", GameConst::danDaoTime, [this] { UpdateDaoDanHitTime(); });
    }
    // 5. Frozen while an ice bomb's freeze sits active on the car.
    GameObject* freeze = gameObject()->FindChild("bingdan_hit");
    // Recomputed every frame, so the car thaws as soon as the freeze object is hidden or removed.
    bingDanIs = freeze && freeze->activeSelf();
}
