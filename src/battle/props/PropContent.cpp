#include "battle/props/PropContent.h"

#include <memory>
#include <string>

#include "battle/arena/MoveCurve.h"
#include "battle/arena/Move_QuXian.h"
#include "battle/cars/Actor.h"
#include "battle/hud/MyRote.h"
#include "battle/props/Bingdan_hitManager.h"
#include "battle/props/BurstOnShow.h"
#include "battle/props/Prop.h"
#include "battle/props/PropKind.h"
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

namespace {

const char* const kGlowPath = "Prefabs/Effect/GuangQuan";

// One colour per prop kind, used by its box, held model and effect.
Color KindColor(int kind) {
    static const unsigned hex[PropKind::Count] = {0x3A7BFF, 0xFF5A4E, 0xFFB300, 0x2ECC71, 0x7FE3FF, 0x4A3A2A, 0x9AA4B2};
    return Color::Hex(PropKind::Valid(kind) ? hex[kind] : 0xFFFFFF);
}

std::shared_ptr<engine::Material> Mat(Color c, bool lit = true, bool transparent = false) {
    auto m = std::make_shared<engine::Material>(c, lit);
    m->transparent = transparent;
    return m;
}

GameObject* Part(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> mat,
                 Vector3 at = {}, Vector3 euler = {}) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalEulerAngles(euler);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return g;
}
GameObject* Part(GameObject* parent, const std::string& name, Mesh mesh, std::shared_ptr<engine::Material> mat, Vector3 at = {},
                 Vector3 euler = {}) {
    return Part(parent, name, std::make_shared<Mesh>(std::move(mesh)), std::move(mat), at, euler);
}

engine::ParticleSystem* Particles(GameObject* g, Color from, Color to, float rate, float speed, float size, float life) {
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->settings.lifetime = life;
    ps->settings.lifetimeJitter = 0.3f;
    ps->settings.speed = speed;
    ps->settings.speedJitter = 0.5f;
    ps->settings.startSize = size;
    ps->settings.endSize = size * 0.2f;
    ps->settings.startColor = from;
    ps->settings.endColor = to;
    ps->settings.rate = rate;
    return ps;
}

void Burst(GameObject& root, Color from, Color to, int count, float speed, float size, float gravity, float life) {
    auto* ps = Particles(&root, from, to, 0, speed, size, 0.6f);
    ps->settings.spreadAngle = 180;
    ps->settings.gravity = {0, -gravity, 0};
    ps->settings.endSize = 0;
    ps->burstCount = count;
    ps->loop = false;
    ps->duration = 0.05f;
    ps->playOnEnable = false;
    if (!root.GetComponent<BurstOnShow>()) root.AddComponent<BurstOnShow>();
    engine::Object::Destroy(&root, life);
}

// The little figure of each prop, on its box, held on the car and thrown.
void Figure(GameObject* parent, int kind, float s) {
    Color c = KindColor(kind);
    auto mat = Mat(c);
    auto white = Mat(Color::white());
    switch (kind) {
    case PropKind::Shield:
        Part(parent, "Dome", Mesh::Sphere(0.45f * s, 16, 10), Mat(c.WithAlpha(0.8f), true, true));
        Part(parent, "Band", Mesh::Ring(0.42f * s, 0.5f * s, 0.08f * s, 24), white);
        break;
    case PropKind::Mine:
        Part(parent, "Disc", Mesh::Cylinder(0.4f * s, 0.18f * s, 18), Mat(Color::Hex(0x37474F)));
        Part(parent, "Light", Mesh::Sphere(0.14f * s, 10, 8), Mat(c, false), {0, 0.12f * s, 0});
        break;
    case PropKind::Missile:
        Part(parent, "Body", Mesh::Cylinder(0.13f * s, 0.8f * s, 12), white, {}, {90, 0, 0});
        Part(parent, "Nose", Mesh::Sphere(0.13f * s, 10, 8), mat, {0, 0, 0.4f * s});
        Part(parent, "Fin", Mesh::Box({0.5f * s, 0.05f * s, 0.18f * s}), mat, {0, 0, -0.32f * s});
        break;
    case PropKind::Dash:
        Part(parent, "Arrow", Mesh::Wedge({0.6f * s, 0.2f * s, 0.7f * s}), mat);
        Part(parent, "Tail", Mesh::Box({0.25f * s, 0.18f * s, 0.4f * s}), white, {0, 0, -0.45f * s});
        break;
    case PropKind::IceBomb:
        Part(parent, "Ball", Mesh::Sphere(0.35f * s, 14, 10), Mat(c.WithAlpha(0.9f), true, true));
        Part(parent, "Core", Mesh::Sphere(0.18f * s, 10, 8), white);
        break;
    case PropKind::OilDrum:
        Part(parent, "Drum", Mesh::Cylinder(0.3f * s, 0.7f * s, 16), Mat(Color::Hex(0x6D4C41)));
        Part(parent, "Hoop", Mesh::Ring(0.29f * s, 0.33f * s, 0.08f * s, 20), Mat(Color::Hex(0xFFB300)), {0, 0.15f * s, 0});
        break;
    case PropKind::Smoke:
        Part(parent, "Can", Mesh::Cylinder(0.22f * s, 0.6f * s, 14), Mat(Color::Hex(0x607D8B)));
        Part(parent, "Cap", Mesh::Cylinder(0.1f * s, 0.15f * s, 10), white, {0, 0.36f * s, 0});
        break;
    default:
        break;
    }
}

// The flat ring under a box: the top of a 0.02 high band lying on the ground. Its walls (a
// third of a pixel in a match) and bottom are not drawn; every box shares the one mesh.
const std::shared_ptr<Mesh>& SpotMesh() {
    static const std::shared_ptr<Mesh> spot = [] {
        auto m = std::make_shared<Mesh>(Mesh::Ring(0.7f, 0.9f, 0.02f, 32));
        m->KeepTriangles([&m](size_t t) { return m->normals[m->indices[t]].y > 0.5f; });
        return m;
    }();
    return spot;
}

void BuildBox(GameObject& root, int kind) {
    PropContent::BuildBoxLook(root, kind);
    root.AddComponent<Prop>()->effect = engine::LoadTemplate("Prefabs/Effect/PropFlash");
}

void BuildEffect(GameObject& root, int kind) {
    auto* m = root.AddComponent<SkillEffectManager>();
    m->explosionEff = engine::LoadTemplate("Prefabs/Effect/Explosion");
    switch (kind) {
    case PropKind::Mine: {
        Figure(&root, kind, 0.5f);
        auto* c = root.AddComponent<engine::SphereCollider>();
        c->SetRadius(0.2f);
        c->SetCenter({0, 0.1f, 0});
        break;
    }
    case PropKind::Missile: {
        Figure(&root, kind, 0.2f);
        auto* c = root.AddComponent<engine::BoxCollider>();
        c->SetIsTrigger(true);
        c->SetSize({0.08f, 0.08f, 0.2f});
        m->moveSpeed = 18;
        auto* trail = GameObject::Create("Trail", &root);
        trail->transform()->SetLocalPosition({0, 0, -0.1f});
        auto* ps = Particles(trail, Color::Hex(0xFFF3B0), Color::Hex(0x9AA4B2, 0), 40, 0.5f, 0.3f, 0.5f);
        ps->settings.spreadAngle = 20;
        break;
    }
    case PropKind::Dash: {
        auto* flame = Particles(&root, Color::Hex(0xFFE082), Color::Hex(0xFF5722, 0), 80, 6, 0.45f, 0.35f);
        flame->settings.spreadAngle = 15;
        root.transform()->SetLocalEulerAngles({0, 180, 0});
        break;
    }
    case PropKind::IceBomb: {
        Figure(&root, kind, 1.0f);
        auto* c = root.AddComponent<engine::SphereCollider>();
        c->SetIsTrigger(true);
        c->SetRadius(0.4f);
        m->moveSpeed = 14;
        auto* ps = Particles(&root, Color::Hex(0xE0F7FF), Color::Hex(0x7FE3FF, 0), 30, 0.4f, 0.25f, 0.5f);
        ps->settings.spreadAngle = 180;
        break;
    }
    case PropKind::OilDrum: {
        Part(&root, "Slick", Mesh::Cylinder(2.2f, 0.03f, 28), Mat(Color::Hex(0x1B1B24, 0.85f), true, true), {0, 0.03f, 0});
        Part(&root, "Sheen", Mesh::Ring(1.2f, 1.5f, 0.035f, 28), Mat(Color::Hex(0x8E5CFF, 0.45f), false, true), {0.3f, 0.04f, 0.2f});
        auto* c = root.AddComponent<engine::BoxCollider>();
        c->SetIsTrigger(true);
        c->SetSize({4.0f, 1.5f, 4.0f});
        c->SetCenter({0, 0.75f, 0});
        m->lifeTime = 8;
        break;
    }
    case PropKind::Smoke: {
        for (int i = 0; i < 5; ++i) {
            float a = float(i) * 1.2566f;
            Part(&root, "Puff" + std::to_string(i), Mesh::Sphere(1.3f, 14, 10), Mat(Color::Hex(0xDDE3EA, 0.7f), true, true),
                 {std::cos(a) * 1.2f, 1.0f, std::sin(a) * 1.2f});
        }
        auto* ps = Particles(&root, Color::Hex(0xF5F7FA, 0.8f), Color::Hex(0x9AA4B2, 0), 25, 1.0f, 1.6f, 1.6f);
        ps->settings.spreadAngle = 70;
        auto* c = root.AddComponent<engine::BoxCollider>();
        c->SetIsTrigger(true);
        c->SetSize({5.0f, 3.0f, 5.0f});
        c->SetCenter({0, 1.5f, 0});
        m->lifeTime = 6;
        break;
    }
    default:
        break;
    }
}

void RegisterEffects(engine::Resources& res) {
    res.RegisterTemplate("Prefabs/SkillEffect/myHuDun", [](GameObject& root) {
        Part(&root, "Sphere", Mesh::Sphere(1.9f, 24, 16), Mat(Color::Hex(0x5FA8FF, 0.35f), true, true));
        Part(&root, "Band", Mesh::Ring(1.85f, 2.0f, 0.06f, 40), Mat(Color::Hex(0xFFFFFF, 0.8f), false, true), {0, -0.3f, 0});
        root.AddComponent<SkillEffectDestory>();
    });
    for (int k : {PropKind::Mine, PropKind::Missile, PropKind::Dash, PropKind::IceBomb, PropKind::OilDrum, PropKind::Smoke})
        res.RegisterTemplate(std::string("Prefabs/SkillEffect/") + PropKind::Word(k), [k](GameObject& root) { BuildEffect(root, k); });
    res.RegisterTemplate("Prefabs/SkillEffect/bingdan_hit", [](GameObject& root) {
        Part(&root, "Ice", Mesh::Box({2.2f, 1.6f, 3.0f}), Mat(Color::Hex(0xBFEFFF, 0.55f), true, true), {0, 0.7f, 0});
        Part(&root, "Frost", Mesh::Ring(1.6f, 2.0f, 0.04f, 32), Mat(Color::Hex(0xFFFFFF, 0.8f), false, true), {0, 0.05f, 0});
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
        m->curSkillEffIndex = -1;
        m->moveSpeed = 16;
        auto* spin = GameObject::Create("Spin", &root);
        auto* rote = spin->AddComponent<MyRote>();
        rote->rotateDir = 1;
        rote->turnSpeed = 540;
        // The hoop lies flat, so that the camera above sees it whole whichever way it flies.
        Part(spin, "Halo", Mesh::Ring(0.8f, 1.1f, 0.16f, 36), Mat(Color::Hex(0xFFD23F, 0.95f), false, true));
        Part(spin, "Inner", Mesh::Ring(0.45f, 0.6f, 0.1f, 28), Mat(Color::Hex(0xFFFFFF, 0.9f), false, true));
        for (int i = 0; i < 4; ++i) {
            float a = float(i) * 1.5708f;
            Part(spin, "Glint" + std::to_string(i), Mesh::Sphere(0.18f, 8, 6), Mat(Color::white(), false),
                 {std::cos(a) * 0.95f, 0, std::sin(a) * 0.95f});
        }
        auto* trail = GameObject::Create("Sparks", &root);
        trail->transform()->SetLocalEulerAngles({0, 180, 0});
        auto* ps = Particles(trail, Color::Hex(0xFFF3B0), Color::Hex(0xFFB300, 0), 90, 1.5f, 0.4f, 0.45f);
        ps->settings.spreadAngle = 40;
    });
    res.RegisterTemplate("Prefabs/Effect/LuoDi", [](GameObject& root) {
        Burst(root, Color::Hex(0xF2D27A, 0.9f), Color::Hex(0xE0B85A, 0), 24, 3, 0.6f, 2, 1.0f);
    });
}

}  // namespace

const char* PropContent::BoxPath(int kind) {
    static std::string paths[PropKind::Count];
    if (!PropKind::Valid(kind)) return "";
    if (paths[kind].empty()) paths[kind] = std::string("Prefabs/SkillProps/Box/") + PropKind::Word(kind) + "Prop_" + std::to_string(kind);
    return paths[kind].c_str();
}

void PropContent::Register(engine::Resources& res) {
    for (int k = 0; k < PropKind::Count; ++k) {
        res.RegisterTemplate(BoxPath(k), [k](GameObject& root) { BuildBox(root, k); });
        res.RegisterTemplate(std::string("Prefabs/SkillProps/Mode/") + PropKind::Word(k), [k](GameObject& root) {
            Figure(&root, k, 1.0f);
            if (k == PropKind::OilDrum || k == PropKind::Smoke) {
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
    box->SetCenter({0, 0.7f, 0});
    auto* model = GameObject::Create("Model", &root);
    model->transform()->SetLocalPosition({0, 0.8f, 0});
    Part(model, "Crate", Mesh::Box({1.0f, 1.0f, 1.0f}), Mat(Color::white().WithAlpha(0.55f), true, true));
    auto* fig = GameObject::Create("Figure", model);
    Figure(fig, kind, 1.2f);
    Part(&root, "Spot", SpotMesh(), Mat(KindColor(kind), false), {0, 0.03f, 0});
}

void PropContent::EquipCar(GameObject& car, Actor& actor) {
    actor.allKillEffect.clear();
    actor.allKillEffect.push_back(engine::LoadTemplate("Prefabs/SkillEffect/myHuDun"));
    for (int k = 1; k < PropKind::Count; ++k) actor.allKillEffect.push_back(engine::LoadTemplate(std::string("Prefabs/SkillEffect/") + PropKind::Word(k)));
    actor.effectGuangQuan = engine::LoadTemplate(kGlowPath);
    // The held prop rides on the roof; the dash also lights its exhaust (the last entry).
    auto* hold = GameObject::Create("SkillMode", &car);
    hold->transform()->SetLocalPosition({0, 1.55f, -0.2f});
    actor.skillModeShow.clear();
    for (int k = 0; k < PropKind::Count; ++k) {
        auto* g = GameObject::Create(std::string("Mode_") + PropKind::Word(k), hold);
        Figure(g, k, 0.9f);
        g->SetActive(false);
        actor.skillModeShow.emplace_back(g);
    }
    auto* exhaust = GameObject::Create("Mode_Exhaust", &car);
    exhaust->transform()->SetLocalPosition({0, 0.4f, -1.35f});
    Part(exhaust, "Glow", Mesh::Sphere(0.22f, 10, 8), Mat(Color::Hex(0xFFB300), false));
    exhaust->SetActive(false);
    actor.skillModeShow.emplace_back(exhaust);
    // Three small marks over the car: drop behind (0), mine (1), fire ahead (2).
    actor.skillShowIcon.clear();
    const Color marks[3] = {Color::Hex(0x9AA4B2), Color::Hex(0xFF5A4E), Color::Hex(0xFFB300)};
    for (int i = 0; i < 3; ++i) {
        auto* g = Part(&car, "SkillIcon" + std::to_string(i), Mesh::Cylinder(0.18f, 0.05f, 14), Mat(marks[i], false), {0, 2.3f, 0});
        g->SetActive(false);
        actor.skillShowIcon.emplace_back(g);
    }
    auto* cube = GameObject::Create("Cube", &car);
    cube->SetActive(false);
    auto* flight = car.AddComponent<Move_QuXian>();
    flight->luoDiYanWu = engine::LoadTemplate("Prefabs/Effect/LuoDi");
    flight->SetEnabled(false);
}
