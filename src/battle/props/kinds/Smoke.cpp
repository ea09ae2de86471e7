// The smoke: thrown behind the car, it lays a cloud that slows the turning of every computer car
// inside it (to 30 %) until it has left every cloud.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/cars/Actor.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using namespace PropLook;

namespace {

void Figure(GameObject* parent, float s) {
    Part(parent, "Can", Shared::Cylinder(0.22f * s, 0.6f * s, 14), Mat(Color::Hex(0x607D8B)));
    Part(parent, "Cap", Shared::Cylinder(0.1f * s, 0.15f * s, 10), Mat(Color::white()), {0, 0.36f * s, 0});
}

void BuildEffect(GameObject& root) {
    auto* m = NewEffect(root);
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, so the five puffs stand evenly on a circle
        // of radius 1.2. Puff 1, for example, lies at about x 0.37 and z 1.14.
        float a = float(i) * 1.2566f;
        Part(&root, "Puff" + std::to_string(i), Shared::Sphere(1.3f, 14, 10), Mat(Color::Hex(0xDDE3EA, 0.7f), true, true),
             {std::cos(a) * 1.2f, 1.0f, std::sin(a) * 1.2f});
    }
    auto* ps = Particles(&root, Color::Hex(0xF5F7FA, 0.8f), Color::Hex(0x9AA4B2, 0), 25, 1.0f, 1.6f, 1.6f);
    ps->settings.spreadAngle = 70;
    auto* c = root.AddComponent<engine::BoxCollider>();
    c->SetIsTrigger(true);
    c->SetSize({5.0f, 3.0f, 5.0f});
    // Half the height of 3, so the box stands on the ground instead of reaching below it.
    c->SetCenter({0, 1.5f, 0});
    m->lifeTime = 6;
}

void Release(Actor& car, GameObject* parentObj) { CarProps::ThrowAndLay(car, PropKind::Smoke, parentObj, false); }

void Update(SkillEffectManager& m, float dt) { m.LieStep(dt); }

void Enter(SkillEffectManager& m, Actor& car) {
    if (Actor::IsPlayerCarObject(car.gameObject())) return;
    // A car already listed is not entered twice.
    for (auto& [a, t] : m.actors)
        if (a.get() == &car) return;
    // The value is set, not added, so a second cloud does not slow the car further: with mRotation
    // 10 it is 7 in one cloud or in two, which leaves 3.
    car.data->downRotateSpeed = 0.7f * car.mRotation;
    m.actors.emplace_back(&car, 0.0f);
}

// Shared by Exit and Left, so driving out and the end of the cloud follow the same rule. The car
// is taken off this cloud's list first, then the other live smoke clouds are searched for it, and
// the turning is restored only if none of them lists it.
void Leave(SkillEffectManager& m, Actor& car) {
    auto& mine = m.actors;
    mine.erase(std::remove_if(mine.begin(), mine.end(), [&](auto& e) { return e.first.get() == &car; }), mine.end());
    // Still inside another cloud: the slow turning stays.
    for (auto* other : SkillEffectManager::Live()) {
        // Live also holds effects of other kinds, whose lists say nothing about smoke.
        if (other == &m || other->curSkillEffIndex != PropKind::Smoke) continue;
        for (auto& [a, t] : other->actors)
            if (a.get() == &car) return;
    }
    car.data->downRotateSpeed = 0;
}

void Exit(SkillEffectManager& m, Actor& car) {
    // Enter never lists the player's car, so it is kept out here too and its downRotateSpeed stays
    // untouched.
    if (!Actor::IsPlayerCarObject(car.gameObject())) Leave(m, car);
}

// The amount is ignored because Enter stores 0 for each car; what Leave restores does not depend
// on it.
void Left(SkillEffectManager& m, Actor& car, float) { Leave(m, car); }

}  // namespace

extern const PropKind::Row SmokeProp = {
    "YanWuDan", "smoke", "YanWuDan", 0x9AA4B2, PropKind::Use::DropRear, 0, true, Figure, BuildEffect, Release,
    Update, Enter, Exit, nullptr, Left,
};
