// The missile: fired ahead (with one to four more in a fan from the car's missile bonus), it flies
// straight and knocks the first car it meets, which stops driving for a moment.
#include <vector>

#include "battle/cars/Actor.h"
#include "battle/core/BattlePhysics.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "data/profile/GameConst.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "framework/flow/PoolMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    auto mat = Mat(KindColor(PropKind::Missile));
    auto white = Mat(Color::white());
    // The cylinder is turned by 90 degrees about x so that its length lies along z, the flight
    // direction. Its half length of 0.4 is where the nose sits.
    Part(parent, "Body", Shared::Cylinder(0.13f * s, 0.8f * s, 12), white, {}, {90, 0, 0});
    Part(parent, "Nose", Shared::Sphere(0.13f * s, 10, 8), mat, {0, 0, 0.4f * s});
    Part(parent, "Fin", Shared::Box({0.5f * s, 0.05f * s, 0.18f * s}), mat, {0, 0, -0.32f * s});
}

void BuildEffect(GameObject& root) {
    auto* m = NewEffect(root);
    // The figure is built at 0.2 and Release scales the whole object by 5, so it ends at 0.2 * 5 =
    // 1, its drawn size. Change the two numbers together; the collider and trail offsets below are
    // in the same small units.
    Figure(&root, 0.2f);
    auto* c = root.AddComponent<engine::BoxCollider>();
    c->SetIsTrigger(true);
    c->SetSize({0.08f, 0.08f, 0.2f});
    m->moveSpeed = 18;
    auto* trail = GameObject::Create("Trail", &root);
    trail->transform()->SetLocalPosition({0, 0, -0.1f});
    auto* ps = Particles(trail, Color::Hex(0xFFF3B0), Color::Hex(0x9AA4B2, 0), 40, 0.5f, 0.3f, 0.5f);
    ps->settings.spreadAngle = 20;
}

void Release(Actor& car, GameObject* parentObj) {
    const engine::Template* t = CarProps::EffectTemplate(car, PropKind::Missile);
    // The first missile and the extra ones of the fan come from this one helper, so each is aimed
    // along the car and armed on its own. Each is placed relative to the car and then moved under
    // parentObj, or under no parent when that is null.
    auto make = [&]() -> GameObject* {
        GameObject* g = FrameWork::PoolMgr::Instance()->GetGameObject(t, {0, 0.7f, 3}, car.gameObject());
        if (!g) return nullptr;
        g->SetName(t->name());
        g->transform()->SetParent(parentObj ? parentObj->transform() : nullptr, true);
        g->transform()->SetForward(car.transform()->forward());
        g->transform()->SetLocalScale(Vector3::one() * 5);
        CarProps::ArmEffect(g, car, parentObj, PropKind::Missile);
        return g;
    };
    GameObject* main = make();
    if (!main) return;
    int n = int(CarData::SkillBonus(car.carIndex, 2));
    if (n != 0) engine::Log::Debug("导弹数量加成：", n);
    struct Fan { float dx, turn; };
    std::vector<Fan> extra;
    // The switch spreads n + 1 missiles evenly, each with a sideways shift and a matching turn.
    // With an even total no missile stays in the middle, so the first one moves too: n = 3 gives
    // shifts of -1, -0.5, 0.5 and 1 with turns of -10, -5, 5 and 10. With n = 2 or 4 it keeps the
    // centre, and any other value fires it alone.
    Fan mainMove{0, 0};
    switch (n) {
    case 1: extra = {{-0.5f, -5}}; mainMove = {0.5f, 5}; break;
    case 2: extra = {{-0.5f, -5}, {0.5f, 5}}; break;
    case 3: extra = {{-1, -10}, {0.5f, 5}, {1, 10}}; mainMove = {-0.5f, -5}; break;
    case 4: extra = {{-0.5f, -5}, {-1, -10}, {0.5f, 5}, {1, 10}}; break;
    default: break;
    }
    // Read before the first missile is shifted, so the whole fan is measured from the same point.
    Vector3 at = main->transform()->position();
    for (const Fan& f : extra) {
        GameObject* g = make();
        // An extra missile that cannot be made is left out; the rest of the fan still flies.
        if (!g) continue;
        g->transform()->SetPosition(at + Vector3(f.dx, 0, 0));
        g->transform()->Rotate(Vector3::up(), f.turn, false);
    }
    if (mainMove.dx != 0) {
        main->transform()->SetPosition(at + Vector3(mainMove.dx, 0, 0));
        main->transform()->Rotate(Vector3::up(), mainMove.turn, false);
    }
    CarProps::HideHold(car);
}

void Update(SkillEffectManager& m, float dt) { m.FlyStep(dt); }

void Enter(SkillEffectManager& m, Actor& car) {
    if (!SkillEffectManager::IsShielded(car) && m.actor && !car.flying && m.actor.get() != &car) {
        GameObject* under = car.gameObject()->parent();
        m.Explode(car.transform()->TransformPoint({0, 0.7f, 0}), under);
        // The push and the flag need a body to act on. The last hitter and the trace line are
        // recorded without one as well.
        if (car.GetComponent<engine::Rigidbody>()) {
            BattlePhysics::AddImpulse(car.gameObject(), m.transform()->forward().normalized() * GameConst::danDanAddFore);
            car.daodanIsAttack = true;
        }
        car.data->LastHit = m.actor->gameObject();
        engine::Trace::Emit("match", "prop-hit kind=missile car=" + car.gameObject()->name() + " by=" + m.actor->gameObject()->name());
    }
    // Finish stands outside the test, so a shielded or flying car also ends the missile, without
    // taking a push. The ice bomb differs here and flies on.
    m.Finish();
}

}  // namespace

extern const PropKind::Row MissileProp = {
    "DaoDan", "missile", "DaoDan", 0xFFB300, PropKind::Use::Ahead, 2, true, Figure, BuildEffect, Release,
    Update, Enter, nullptr, nullptr, nullptr,
};
