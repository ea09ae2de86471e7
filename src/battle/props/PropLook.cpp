#include "battle/props/PropLook.h"

#include "battle/props/BurstOnShow.h"
#include "battle/props/PropKind.h"
#include "battle/props/SkillEffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace PropLook {

std::shared_ptr<engine::Material> Mat(Color c, bool lit, bool transparent) {
    auto m = std::make_shared<engine::Material>(c, lit);
    m->transparent = transparent;
    return m;
}

GameObject* Part(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> mat, Vector3 at,
                 Vector3 euler) {
    auto* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalEulerAngles(euler);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return g;
}

GameObject* Part(GameObject* parent, const std::string& name, Mesh mesh, std::shared_ptr<engine::Material> mat, Vector3 at, Vector3 euler) {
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

Color KindColor(int kind) {
    const PropKind::Row* row = PropKind::Find(kind);
    return Color::Hex(row ? row->color : 0xFFFFFF);
}

SkillEffectManager* NewEffect(GameObject& root) {
    auto* m = root.AddComponent<SkillEffectManager>();
    m->explosionEff = engine::LoadTemplate("Prefabs/Effect/Explosion");
    return m;
}

}  // namespace PropLook
