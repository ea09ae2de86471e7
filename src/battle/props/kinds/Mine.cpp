// The mine: laid behind the car, it grows on the ground and throws the first car that touches it.
#include "battle/cars/Actor.h"
#include "battle/core/BattlePhysics.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "data/profile/GameConst.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    Part(parent, "Disc", Shared::Cylinder(0.4f * s, 0.18f * s, 18), Mat(Color::Hex(0x37474F)));
    Part(parent, "Light", Shared::Sphere(0.14f * s, 10, 8), Mat(KindColor(PropKind::Mine), false), {0, 0.12f * s, 0});
}

void BuildEffect(GameObject& root) {
    NewEffect(root);
    // At 0.5 the disc has a radius of 0.4 * 0.5 = 0.2, the same as the collider below, so the car
    // touches what the player sees.
    Figure(&root, 0.5f);
    auto* c = root.AddComponent<engine::SphereCollider>();
    c->SetRadius(0.2f);
    c->SetCenter({0, 0.1f, 0});
}

void Release(Actor& car, GameObject* parentObj) {
    GameObject* g = CarProps::SpawnAt(car, PropKind::Mine, "dLeiCreatPoint");
    if (!g) return;
    g->transform()->SetForward(car.transform()->forward());
    // The growth runs from the current scale, so the mine must be at zero before DOScale takes it
    // to 3 within one second.
    g->transform()->SetLocalScale(Vector3::zero());
    engine::Tweens::DOScale(g->transform(), 3.0f, 1.0f);
    CarProps::ArmEffect(g, car, parentObj, PropKind::Mine);
    CarProps::HideHold(car);
}

void Update(SkillEffectManager& m, float) {
    // A mine that has dropped to a height of -10 or lower has left the ground and is ended, since
    // no car would touch it there.
    if (m.transform()->position().y <= -10) m.Finish();
}

void Touch(SkillEffectManager& m, Actor& car) {
    // The explosion comes before the shield test and Finish after it, so a shielded car also sets
    // off and uses up the mine; the shield spares it the push and the LastHit entry.
    m.Explode(car.transform()->position(), car.gameObject()->parent());
    if (!SkillEffectManager::IsShielded(car)) {
        float f = GameConst::diLeiAddFore;
        BattlePhysics::AddForceAtPosition(car.gameObject(), Vector3(-f, 0, -f), car.transform()->position());
        // The layer is thrown by its own mine too, but is not entered as its own last hitter.
        if (m.actor && m.actor.get() != &car) car.data->LastHit = m.actor->gameObject();
    }
    engine::Trace::Emit("match", "prop-hit kind=mine car=" + car.gameObject()->name() + (SkillEffectManager::IsShielded(car) ? " shielded" : ""));
    m.Finish();
}

}  // namespace

// Touch is filled instead of Enter, because BuildEffect does not make the collider a trigger.
extern const PropKind::Row MineProp = {
    "DiLei", "mine", "DiLei", 0xFF5A4E, PropKind::Use::DropMine, 1, true, Figure, BuildEffect, Release,
    Update, nullptr, nullptr, Touch, nullptr,
};
