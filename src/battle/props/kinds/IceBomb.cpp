// The ice bomb: fired ahead, it flies straight and freezes the first car it meets.
#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using namespace PropLook;

namespace {

// Everything is sized by s, so one shape serves both the effect, built at 1, and the row, which
// takes the function itself.
void Figure(GameObject* parent, float s) {
    Part(parent, "Ball", Shared::Sphere(0.35f * s, 14, 10), Mat(KindColor(PropKind::IceBomb).WithAlpha(0.9f), true, true));
    Part(parent, "Core", Shared::Sphere(0.18f * s, 10, 8), Mat(Color::white()));
}

void BuildEffect(GameObject& root) {
    auto* m = NewEffect(root);
    Figure(&root, 1.0f);
    auto* c = root.AddComponent<engine::SphereCollider>();
    c->SetIsTrigger(true);
    // The trigger is a little wider than the 0.35 ball, so contact comes just before the visible
    // surface arrives.
    c->SetRadius(0.4f);
    m->moveSpeed = 14;
    auto* ps = Particles(&root, Color::Hex(0xE0F7FF), Color::Hex(0x7FE3FF, 0), 30, 0.4f, 0.25f, 0.5f);
    ps->settings.spreadAngle = 180;
}

void Release(Actor& car, GameObject* parentObj) {
    GameObject* g = CarProps::SpawnAt(car, PropKind::IceBomb, "BingDanCreatPoint");
    // When nothing could be spawned the release ends here, before ArmEffect and HideHold have run.
    if (!g) return;
    g->transform()->SetForward(car.transform()->forward());
    g->transform()->SetLocalScale(Vector3::one());
    CarProps::ArmEffect(g, car, parentObj, PropKind::IceBomb);
    CarProps::HideHold(car);
}

void Update(SkillEffectManager& m, float dt) { m.FlyStep(dt); }

void Enter(SkillEffectManager& m, Actor& car) {
    // A shielded car, a flying car and the thrower itself are passed through. Finish is called
    // inside the test, so the bomb flies on after such a meeting and is used up by the first car
    // it really freezes. Without a thrower it freezes nobody.
    if (!SkillEffectManager::IsShielded(car) && m.actor && !car.flying && m.actor.get() != &car) {
        SkillEffectManager::Freeze(car, m.actor.get());
        engine::Trace::Emit("match", "prop-hit kind=icebomb car=" + car.gameObject()->name() + " by=" + m.actor->gameObject()->name());
        m.Finish();
    }
}

}  // namespace

// The last five slots are Update, Enter, Exit, Touch and Left; a bomb that ends on its hit fills
// the first two.
extern const PropKind::Row IceBombProp = {
    "BinDan", "icebomb", "BinDan", 0x7FE3FF, PropKind::Use::Ahead, 2, true, Figure, BuildEffect, Release,
    Update, Enter, nullptr, nullptr, nullptr,
};
