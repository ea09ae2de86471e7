#pragma once
// The pieces the props' looks are made of: a material, a mesh part, a particle emitter, a burst
// that plays when shown and dies after a while, and a kind's new effect object.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine
class SkillEffectManager;

namespace PropLook {

std::shared_ptr<engine::Material> Mat(engine::Color c, bool lit = true, bool transparent = false);
engine::GameObject* Part(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> mat, engine::Vector3 at = {}, engine::Vector3 euler = {});
engine::ParticleSystem* Particles(engine::GameObject* g, engine::Color from, engine::Color to, float rate, float speed, float size,
                                  float life);
void Burst(engine::GameObject& root, engine::Color from, engine::Color to, int count, float speed, float size, float gravity, float life);
// One mesh per shape and size for every part that asks for it: figures are made for every car
// and box, and a part never changes its mesh's vertices.
namespace Shared {
std::shared_ptr<engine::Mesh> Box(engine::Vector3 size);
std::shared_ptr<engine::Mesh> Cylinder(float radius, float height, int segments);
std::shared_ptr<engine::Mesh> Ring(float innerRadius, float outerRadius, float height, int segments);
std::shared_ptr<engine::Mesh> Sphere(float radius, int segments, int rings);
std::shared_ptr<engine::Mesh> Wedge(engine::Vector3 size);
}  // namespace Shared
// A kind's colour (white outside the table).
engine::Color KindColor(int kind);
// The effect behaviour of a kind's effect template, with the explosion it may set off.
SkillEffectManager* NewEffect(engine::GameObject& root);

}  // namespace PropLook
