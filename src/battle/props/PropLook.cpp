/*
 * Makes the building blocks of the props' looks: cached meshes, materials, mesh parts and particle
 * emitters. A figure takes a mesh from Shared and a material from Mat and joins them with Part.
 * Burst starts from the settings of Particles and overrides some of them, so its own assignments
 * must come after that call.
 */
#include "battle/props/PropLook.h"

#include <map>
#include <tuple>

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

namespace {
// Sizes compare by their exact values: the same numbers make the same mesh.
using ShapeKey = std::tuple<int, float, float, float, int, int>;
// Returns the mesh stored under the key and runs make only when try_emplace has just added the
// entry. The static map belongs to one instantiation, and each shape function passes its own
// lambda type, so each shape has its own map. The map keeps a reference, so a mesh stays alive
// after the last part using it is gone.
template <class Make> std::shared_ptr<Mesh> Memo(const ShapeKey& key, Make make) {
    static std::map<ShapeKey, std::shared_ptr<Mesh>> meshes;
    auto [it, fresh] = meshes.try_emplace(key);
    if (fresh) it->second = std::make_shared<Mesh>(make());
    return it->second;
}
}  // namespace

namespace Shared {
std::shared_ptr<Mesh> Box(Vector3 size) {
    return Memo({0, size.x, size.y, size.z, 0, 0}, [&] { return Mesh::Box(size); });
}
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    return Memo({1, radius, height, 0, segments, 0}, [&] { return Mesh::Cylinder(radius, height, segments); });
}
std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, float height, int segments) {
    return Memo({2, innerRadius, outerRadius, height, segments, 0},
                [&] { return Mesh::Ring(innerRadius, outerRadius, height, segments); });
}
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    return Memo({3, radius, 0, 0, segments, rings}, [&] { return Mesh::Sphere(radius, segments, rings); });
}
std::shared_ptr<Mesh> Wedge(Vector3 size) {
    return Memo({4, size.x, size.y, size.z, 0, 0}, [&] { return Mesh::Wedge(size); });
}
}  // namespace Shared

// Makes a new material on each call, unlike the meshes, so changing one part's material leaves
// others alone unless the caller passes them the same pointer, as the dash's figure could.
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

// Particles shrink to a fifth of their starting size: 0.45 ends at 0.09. The emitter is returned
// so that the caller can change settings that have no parameter here, such as the spread.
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

// The life parameter is the delay before root is destroyed; the particles themselves live 0.6 s.
// With a rate of 0 only the count given to burstCount is emitted.
void Burst(GameObject& root, Color from, Color to, int count, float speed, float size, float gravity, float life) {
    auto* ps = Particles(&root, from, to, 0, speed, size, 0.6f);
    ps->settings.spreadAngle = 180;
    ps->settings.gravity = {0, -gravity, 0};
    ps->settings.endSize = 0;
    ps->burstCount = count;
    ps->loop = false;
    ps->duration = 0.05f;
    ps->playOnEnable = false;
    // Checked first so that a second burst on the same root adds no second starter.
    if (!root.GetComponent<BurstOnShow>()) root.AddComponent<BurstOnShow>();
    engine::Object::Destroy(&root, life);
}

Color KindColor(int kind) {
    const PropKind::Row* row = PropKind::Find(kind);
    return Color::Hex(row ? row->color : 0xFFFFFF);
}

// The kind number keeps its default of -1 here, which the effect's Update treats as a glow flying
// to its car, so a released effect needs its kind set on the instance.
SkillEffectManager* NewEffect(GameObject& root) {
    auto* m = root.AddComponent<SkillEffectManager>();
    m->explosionEff = engine::LoadTemplate("Prefabs/Effect/Explosion");
    return m;
}

}  // namespace PropLook
