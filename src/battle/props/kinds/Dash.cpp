// The dash: fired when something lies ahead over ground, it adds four times the car's speed for
// half a second plus the car's dash bonus; a new one replaces a running one.
#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    auto mat = Mat(KindColor(PropKind::Dash));
    Part(parent, "Arrow", Shared::Wedge({0.6f * s, 0.2f * s, 0.7f * s}), mat);
    Part(parent, "Tail", Shared::Box({0.25f * s, 0.18f * s, 0.4f * s}), Mat(Color::white()), {0, 0, -0.45f * s});
}

void BuildEffect(GameObject& root) {
    NewEffect(root);
    auto* flame = Particles(&root, Color::Hex(0xFFE082), Color::Hex(0xFF5722, 0), 80, 6, 0.45f, 0.35f);
    flame->settings.spreadAngle = 15;
    root.transform()->SetLocalEulerAngles({0, 180, 0});
}

void Release(Actor& car, GameObject*) {
    const engine::Template* t = CarProps::EffectTemplate(car, PropKind::Dash);
    if (!t) return;
    // The running dash gives its extra speed back before the new one takes its own.
    if (GameObject* old = car.gameObject()->FindChild(t->name())) {
        if (auto* m = old->GetComponent<SkillEffectManager>()) m->TakeBackDash();
        old->SetName(t->name() + "_ended");
        engine::Object::Destroy(old);
    }
    GameObject* g = engine::Instantiate(t, car.gameObject());
    if (!g) return;
    g->SetName(t->name());
    g->transform()->SetLocalScale(Vector3::one());
    if (engine::Transform* p = CarProps::Child(car, "chongciEffPoint")) g->transform()->SetLocalPosition(p->localPosition());
    auto* m = CarProps::ArmEffect(g, car, car.gameObject(), PropKind::Dash);
    car.killIsCreat = true;
    float bonus = CarData::SkillBonus(car.carIndex, 8);
    engine::Log::Debug("冲刺时间加成：", bonus);
    if (m) {
        m->showTime = 0.5f + bonus;
        m->PlaySkillAnim(PropKind::Dash);
    }
    CarProps::HideSkillMode(car);
    CarProps::HideSkillIcon(car);
}

}  // namespace

// Not pooled: the dash rides on its car.
extern const PropKind::Row DashProp = {
    "UpSpeed", "dash", "UpSpeed", 0x2ECC71, PropKind::Use::AheadOverGround, -1, false, Figure, BuildEffect, Release,
    nullptr, nullptr, nullptr, nullptr, nullptr,
};
