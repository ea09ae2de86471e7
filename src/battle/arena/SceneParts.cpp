/*
 * Builds the pieces the worlds are made of: materials, coloured and shifted meshes, and scene
 * objects that carry them.
 */
#include "battle/arena/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace SceneParts {

std::shared_ptr<engine::Material> Flat(engine::Color c, bool lit) { return std::make_shared<engine::Material>(c, lit); }

std::shared_ptr<engine::Material> Overlay(engine::Color c) {
    auto m = std::make_shared<engine::Material>(c, false);
    m->transparent = true;
    return m;
}

// A vertex counts as upward when its normal's y is above 0.5; one without a normal gets the side
// colour. Colours are resized to match the positions one for one.
void ColourByFacing(engine::Mesh& m, engine::Color top, engine::Color side) {
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) m.colors[i] = (m.normals.size() > i && m.normals[i].y > 0.5f) ? top : side;
}

void Shift(engine::Mesh& m, engine::Vector3 d) {
    for (auto& p : m.positions) p += d;
}

engine::Mesh BoardedPlank(float width, float length) {
    engine::Mesh m = engine::Mesh::Box({width, 0.6f, length});
    Shift(m, {0, -0.3f, 0});
    ColourByFacing(m, kPlank, kPlank * 0.75f);
    // Gap strips start 0.6 in from one end and stop more than 0.3 short of the other: a length of
    // 3 puts them at z = -0.9, 0 and 0.9.
    for (float z = -length / 2 + 0.6f; z < length / 2 - 0.3f; z += 0.9f) {
        engine::Mesh gap = engine::Mesh::Box({width - 0.5f, 0.03f, 0.08f});
        gap.colors.assign(gap.positions.size(), kPlank * 0.82f);
        // Half the strip's 0.03 height, so it rests on the top face at y = 0 instead of sharing
        // its plane.
        m.Append(gap, {0, 0.015f, z});
    }
    return m;
}

engine::GameObject* MeshObject(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> mat) {
    auto* g = engine::GameObject::Create(name, parent);
    g->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return g;
}

engine::GameObject* MeshObject(const std::string& name, engine::GameObject* parent, engine::Mesh mesh,
                               std::shared_ptr<engine::Material> mat) {
    return MeshObject(name, parent, std::make_shared<engine::Mesh>(std::move(mesh)), std::move(mat));
}

}  // namespace SceneParts
