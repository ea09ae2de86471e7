#pragma once
// What every built world shares (the arenas, the tutorial's islands, the guidance level): the
// palette of the ground and the water, flat materials, and meshes placed as scene objects.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace SceneParts {

inline const engine::Color kSand = engine::Color::Hex(0xF2D27A);
inline const engine::Color kRim = engine::Color::Hex(0xE0B85A);
inline const engine::Color kCliff = engine::Color::Hex(0xC79A48);
inline const engine::Color kPlank = engine::Color::Hex(0xB07A45);
inline const engine::Color kWater = engine::Color::Hex(0x1E6FD9);
inline const engine::Color kDeepWater = engine::Color::Hex(0x0B3C8C);
inline const engine::Color kVoid = engine::Color::Hex(0x06101F);
inline const engine::Color kSky = engine::Color::Hex(0x8FD3FF);

std::shared_ptr<engine::Material> Flat(engine::Color c, bool lit = true);
// Unlit and see-through: danger masks and markers laid over the ground.
std::shared_ptr<engine::Material> Overlay(engine::Color c);
// Upward faces one colour, the others another: a ground piece reads as solid over the water.
void ColourByFacing(engine::Mesh& m, engine::Color top, engine::Color side);
void Shift(engine::Mesh& m, engine::Vector3 d);
// A plank of boards, its top at y = 0, running along z.
engine::Mesh BoardedPlank(float width, float length);
engine::GameObject* MeshObject(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> mat);
engine::GameObject* MeshObject(const std::string& name, engine::GameObject* parent, engine::Mesh mesh,
                               std::shared_ptr<engine::Material> mat);

}  // namespace SceneParts
