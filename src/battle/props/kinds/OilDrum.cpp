// The oil drum: thrown behind the car, it spills a slick that takes 70 % of the speed of every
// car in it, each given back exactly when it leaves or the slick dries up.
#include <algorithm>

#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    Part(parent, "Drum", Shared::Cylinder(0.3f * s, 0.7f * s, 16), Mat(Color::Hex(0x6D4C41)));
    Part(parent, "Hoop", Shared::Ring(0.29f * s, 0.33f * s, 0.08f * s, 20), Mat(Color::Hex(0xFFB300)), {0, 0.15f * s, 0});
}

void BuildEffect(GameObject& root) {
    auto* m = NewEffect(root);
    Part(&root, "Slick", Shared::Cylinder(2.2f, 0.03f, 28), Mat(Color::Hex(0x1B1B24, 0.85f), true, true), {0, 0.03f, 0});
    Part(&root, "Sheen", Shared::Ring(1.2f, 1.5f, 0.035f, 28), Mat(Color::Hex(0x8E5CFF, 0.45f), false, true), {0.3f, 0.04f, 0.2f});
    auto* c = root.AddComponent<engine::BoxCollider>();
    c->SetIsTrigger(true);
    c->SetSize({4.0f, 1.5f, 4.0f});
    c->SetCenter({0, 0.75f, 0});
    m->lifeTime = 8;
}

void Release(Actor& car, GameObject* parentObj) {
    float bonus = CarData::SkillBonus(car.carIndex, 3);
    engine::Log::Debug("沼泽范围加成：", bonus);
    CarProps::ThrowAndLay(car, PropKind::OilDrum, parentObj, true);
}

void Update(SkillEffectManager& m, float dt) { m.LieStep(dt); }

void Enter(SkillEffectManager& m, Actor& car) {
    for (auto& [a, t] : m.actors)
        if (a.get() == &car) return;
    float take = 0.7f * car.data->Speed;
    car.data->Speed -= take;
    car.data->downSpeed += take;
    m.actors.emplace_back(&car, take);
}

void GiveBack(Actor& car, float taken) {
    car.data->Speed += taken;
    car.data->downSpeed = std::max(0.0f, car.data->downSpeed - taken);
}

void Exit(SkillEffectManager& m, Actor& car) {
    auto it = std::find_if(m.actors.begin(), m.actors.end(), [&](auto& e) { return e.first.get() == &car; });
    if (it == m.actors.end()) return;
    // Exactly what this slick took, so overlapping slicks leave the speed as it was.
    GiveBack(car, it->second);
    m.actors.erase(it);
}

void Left(SkillEffectManager&, Actor& car, float taken) { GiveBack(car, taken); }

}  // namespace

extern const PropKind::Row OilDrumProp = {
    "YouQiTong", "oil", "YouQiTong", 0x4A3A2A, PropKind::Use::DropRear, 0, true, Figure, BuildEffect, Release,
    Update, Enter, Exit, nullptr, Left,
};
