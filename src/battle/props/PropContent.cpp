/*
 * Builds the props' objects in code and registers the builders as templates. Register is the way
 * in: it installs the CarProps hooks, then registers a box and a held model for each kind, and the
 * effects through RegisterEffects. EquipCar loads effects by the same paths and hangs the held
 * models, marks and flight component on a car. Names, figures and effect builders come from the
 * PropKind rows, and the lists put on the Actor are indexed by kind, which CarProps relies on.
 */
#include "battle/props/PropContent.h"

#include <memory>
#include <string>

#include "battle/arena/MoveCurve.h"
#include "battle/arena/Move_QuXian.h"
#include "battle/cars/Actor.h"
#include "battle/props/Bingdan_hitManager.h"
#include "battle/props/BurstOnShow.h"
#include "battle/props/CarProps.h"
#include "battle/props/MyRote.h"
#include "battle/props/Prop.h"
#include "battle/props/PropKind.h"
#include "battle/props/PropLook.h"
#include "battle/props/SkillEffectDestory.h"
#include "battle/props/SkillEffectManager.h"
#include "battle/props/SkillModeFly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

using namespace PropLook;

namespace {

const char* const kGlowPath = "Prefabs/Effect/GuangQuan";

// The flat ring under a box: the top of a 0.02 high band lying on the ground. Its walls (a
// third of a pixel in a match) and bottom are not drawn; every box shares the one mesh.
const std::shared_ptr<Mesh>& SpotMesh() {
    static const std::shared_ptr<Mesh> spot = [] {
        auto m = std::make_shared<Mesh>(Mesh::Ring(0.7f, 0.9f, 0.02f, 32));
        // An upward normal has y near 1, a wall's is near 0 and a bottom's near -1, so the 0.5
        // limit keeps only the top.
        m->KeepTriangles([&m](size_t t) { return m->normals[m->indices[t]].y > 0.5f; });
        return m;
    }();
    return spot;
}

// The look alone has a collider but cannot be taken; the Prop component adds the pick-up.
void BuildBox(GameObject& root, int kind) {
    PropContent::BuildBoxLook(root, kind);
    root.AddComponent<Prop>()->effect = engine::LoadTemplate("Prefabs/Effect/PropFlash");
}

void RegisterEffects(engine::Resources& res) {
    for (int k = 0; k < PropKind::Count; ++k) {
        // Find is dereferenced unchecked, here and in the loops below, so every kind from 0 to
        // Count - 1 must have a row.
        const PropKind::Row& row = *PropKind::Find(k);
        res.RegisterTemplate(std::string("Prefabs/SkillEffect/") + row.effectName, row.buildEffect);
    }
    res.RegisterTemplate("Prefabs/SkillEffect/bingdan_hit", [](GameObject& root) {
        Part(&root, "Ice", Shared::Box({2.2f, 1.6f, 3.0f}), Mat(Color::Hex(0xBFEFFF, 0.55f), true, true), {0, 0.7f, 0});
        Part(&root, "Frost", Shared::Ring(1.6f, 2.0f, 0.04f, 32), Mat(Color::Hex(0xFFFFFF, 0.8f), false, true), {0, 0.05f, 0});
        auto* ps = Particles(&root, Color::Hex(0xFFFFFF), Color::Hex(0x7FE3FF, 0), 12, 0.6f, 0.2f, 0.8f);
        ps->settings.spreadAngle = 180;
        root.AddComponent<Bingdan_hitManager>();
    });
    res.RegisterTemplate("Prefabs/Effect/Explosion", [](GameObject& root) {
        Burst(root, Color::Hex(0xFFF3B0), Color::Hex(0xFF5722, 0), 50, 9, 0.6f, 4, 1.2f);
        auto* smoke = GameObject::Create("Smoke", &root);
        Burst(*smoke, Color::Hex(0x546E7A, 0.8f), Color::Hex(0x263238, 0), 20, 2, 1.0f, -1, 1.2f);
    });
    res.RegisterTemplate("Prefabs/Effect/PropFlash", [](GameObject& root) {
        Burst(root, Color::Hex(0xFFFFFF), Color::Hex(0xFFD23F, 0), 30, 5, 0.35f, 0, 1.0f);
    });
    // The pick-up glow: a golden hoop that flies from the box into the car, spinning, with sparks.
    res.RegisterTemplate(kGlowPath, [](GameObject& root) {
        auto* m = root.AddComponent<SkillEffectManager>();
        // This is no prop kind; CarProps::PickUpGlow sets it again on each spawn.
        m->curSkillEffIndex = -1;
        m->moveSpeed = 16;
        // Only this child turns. The sparks hang on the root, so the spin does not swing them
        // round.
        auto* spin = GameObject::Create("Spin", &root);
        auto* rote = spin->AddComponent<MyRote>();
        rote->rotateDir = 1;
        // At 540 degrees per second the hoop makes one and a half turns a second.
        rote->turnSpeed = 540;
        // The hoop lies flat, so that the camera above sees it whole whichever way it flies.
        Part(spin, "Halo", Shared::Ring(0.8f, 1.1f, 0.16f, 36), Mat(Color::Hex(0xFFD23F, 0.95f), false, true));
        Part(spin, "Inner", Shared::Ring(0.45f, 0.6f, 0.1f, 28), Mat(Color::Hex(0xFFFFFF, 0.9f), false, true));
        for (int i = 0; i < 4; ++i) {
            // 1.5708 is a quarter turn in radians, so the four glints sit at 0, 90, 180 and 270
            // degrees. Their radius of 0.95 is the middle of the halo's band, 0.8 to 1.1.
            float a = float(i) * 1.5708f;
            Part(spin, "Glint" + std::to_string(i), Shared::Sphere(0.18f, 8, 6), Mat(Color::white(), false),
                 {std::cos(a) * 0.95f, 0, std::sin(a) * 0.95f});
        }
        auto* trail = GameObject::Create("Sparks", &root);
        // Half a turn about the vertical axis points this object's forward to the back of the
        // glow.
        trail->transform()->SetLocalEulerAngles({0, 180, 0});
        auto* ps = Particles(trail, Color::Hex(0xFFF3B0), Color::Hex(0xFFB300, 0), 90, 1.5f, 0.4f, 0.45f);
        ps->settings.spreadAngle = 40;
    });
    res.RegisterTemplate("Prefabs/Effect/LuoDi", [](GameObject& root) {
        Burst(root, Color::Hex(0xF2D27A, 0.9f), Color::Hex(0xE0B85A, 0), 24, 3, 0.6f, 2, 1.0f);
    });
}

}  // namespace

// Each path is built on first use and kept in a static array, so the returned pointer stays valid.
// Kind 2 ends in the word plus "Prop_2"; with a slot in front, that tail is the name Prop::KindOf
// takes apart, so its underscores must stay as they are.
const char* PropContent::BoxPath(int kind) {
    static std::string paths[PropKind::Count];
    if (!PropKind::Valid(kind)) return "";
    if (paths[kind].empty()) paths[kind] = std::string("Prefabs/SkillProps/Box/") + PropKind::Word(kind) + "Prop_" + std::to_string(kind);
    return paths[kind].c_str();
}

void PropContent::Register(engine::Resources& res) {
    CarProps::Install();
    for (int k = 0; k < PropKind::Count; ++k) {
        // The builders may run after the loop has ended, so k is captured by value.
        res.RegisterTemplate(BoxPath(k), [k](GameObject& root) { BuildBox(root, k); });
        res.RegisterTemplate(std::string("Prefabs/SkillProps/Mode/") + PropKind::Word(k), [k](GameObject& root) {
            const PropKind::Row& row = *PropKind::Find(k);
            row.figure(&root, 1.0f);
            // What is thrown behind flies there in an arc.
            if (row.use == PropKind::Use::DropRear) {
                // CarProps::ThrowAndLay looks for this component on the thrown model and switches
                // it on.
                root.AddComponent<MoveCurve>()->animType = 0;
                root.AddComponent<SkillModeFly>()->skillType = k;
            }
        });
    }
    RegisterEffects(res);
}

void PropContent::BuildBoxLook(GameObject& root, int kind) {
    root.SetTag("Prop");
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({1.4f, 1.4f, 1.4f});
    // Half the height of 1.4, so the collider stands on the ground and reaches from 0 to 1.4.
    box->SetCenter({0, 0.7f, 0});
    // Prop::OnEnable finds this child by its name and bobs it from 0.8 up to 1.4. The collider and
    // the spot belong to the root and stay still.
    auto* model = GameObject::Create("Model", &root);
    model->transform()->SetLocalPosition({0, 0.8f, 0});
    Part(model, "Crate", Shared::Box({1.0f, 1.0f, 1.0f}), Mat(Color::white().WithAlpha(0.55f), true, true));
    auto* fig = GameObject::Create("Figure", model);
    // An unknown kind gives a crate with nothing inside.
    if (const PropKind::Row* row = PropKind::Find(kind)) row->figure(fig, 1.2f);
    Part(&root, "Spot", SpotMesh(), Mat(KindColor(kind), false), {0, 0.03f, 0});
}

void PropContent::EquipCar(GameObject& car, Actor& actor) {
    actor.allKillEffect.clear();
    // The position in the list is the kind, which is how CarProps::EffectTemplate looks it up.
    for (int k = 0; k < PropKind::Count; ++k)
        actor.allKillEffect.push_back(engine::LoadTemplate(std::string("Prefabs/SkillEffect/") + PropKind::Find(k)->effectName));
    actor.effectGuangQuan = engine::LoadTemplate(kGlowPath);
    // The held prop rides on the roof; the dash also lights its exhaust (the last entry).
    auto* hold = GameObject::Create("SkillMode", &car);
    hold->transform()->SetLocalPosition({0, 1.55f, -0.2f});
    actor.skillModeShow.clear();
    for (int k = 0; k < PropKind::Count; ++k) {
        auto* g = GameObject::Create(std::string("Mode_") + PropKind::Word(k), hold);
        PropKind::Find(k)->figure(g, 0.9f);
        // Every model is built up front and hidden; CarProps::ShowSkillMode only switches them on
        // and off.
        g->SetActive(false);
        actor.skillModeShow.emplace_back(g);
    }
    // It hangs on the car itself, low at the rear, and not on the roof holder. It must be added
    // after all the kinds, because ShowSkillMode takes the last entry for the dash's glow.
    auto* exhaust = GameObject::Create("Mode_Exhaust", &car);
    exhaust->transform()->SetLocalPosition({0, 0.4f, -1.35f});
    Part(exhaust, "Glow", Shared::Sphere(0.22f, 10, 8), Mat(Color::Hex(0xFFB300), false));
    exhaust->SetActive(false);
    actor.skillModeShow.emplace_back(exhaust);
    // Three small marks over the car: drop behind (0), mine (1), fire ahead (2).
    actor.skillShowIcon.clear();
    const Color marks[3] = {Color::Hex(0x9AA4B2), Color::Hex(0xFF5A4E), Color::Hex(0xFFB300)};
    for (int i = 0; i < 3; ++i) {
        // The three marks share one spot over the car, as ShowSkillIcon shows one at a time. Their
        // order must match the iconMark values in the PropKind rows.
        auto* g = Part(&car, "SkillIcon" + std::to_string(i), Shared::Cylinder(0.18f, 0.05f, 14), Mat(marks[i], false), {0, 2.3f, 0});
        g->SetActive(false);
        actor.skillShowIcon.emplace_back(g);
    }
    auto* cube = GameObject::Create("Cube", &car);
    cube->SetActive(false);
    auto* flight = car.AddComponent<Move_QuXian>();
    flight->luoDiYanWu = engine::LoadTemplate("Prefabs/Effect/LuoDi");
    // The flight is only made ready here and starts switched off.
    flight->SetEnabled(false);
}
