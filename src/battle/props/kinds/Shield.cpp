// The shield: goes up on the car the moment it is taken and keeps rams and hits off for 3 s plus
// the car's shield bonus; a second one replaces the first.
#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectDestory.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "framework/flow/PoolMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    Color c = KindColor(PropKind::Shield);
    Part(parent, "Dome", Shared::Sphere(0.45f * s, 16, 10), Mat(c.WithAlpha(0.8f), true, true));
    Part(parent, "Band", Shared::Ring(0.42f * s, 0.5f * s, 0.08f * s, 24), Mat(Color::white()));
}

void BuildEffect(GameObject& root) {
    Part(&root, "Sphere", Shared::Sphere(1.9f, 24, 16), Mat(Color::Hex(0x5FA8FF, 0.35f), true, true));
    Part(&root, "Band", Shared::Ring(1.85f, 2.0f, 0.06f, 40), Mat(Color::Hex(0xFFFFFF, 0.8f), false, true), {0, -0.3f, 0});
    root.AddComponent<SkillEffectDestory>();
}

void Release(Actor& car, GameObject*) {
    auto* pool = FrameWork::PoolMgr::Instance();
    // A second shield replaces the first, which goes back to the pool at once.
    if (GameObject* old = car.gameObject()->FindChild("myHuDun"); old && old->activeSelf()) pool->ReuseGameObject(old);
    const engine::Template* t = CarProps::EffectTemplate(car, PropKind::Shield);
    GameObject* g = pool->GetGameObject(t, {0, 0.5f, 0}, car.gameObject());
    if (!g) return;
    g->SetName(t->name());
    car.killIsCreat = true;
    if (auto* life = g->GetComponent<SkillEffectDestory>()) {
        float bonus = CarData::SkillBonus(car.carIndex, 5);
        engine::Log::Debug("护盾时间加成：", bonus);
        life->actor = &car;
        life->time = 3 + bonus;
        life->Arm();
    }
}

}  // namespace

extern const PropKind::Row ShieldProp = {
    "HuDun", "shield", "myHuDun", 0x3A7BFF, PropKind::Use::AtOnce, -1, true, Figure, BuildEffect, Release,
    nullptr, nullptr, nullptr, nullptr, nullptr,
};
