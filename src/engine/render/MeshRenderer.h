#pragma once
// A mesh in the world: MeshFilter holds the shape, MeshRenderer draws it with its materials
// (one pass per material) for every camera whose culling mask has the object's layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // The mesh registered at path (Resources::Load<Mesh>); false and a log line when none.
    bool SetMesh(const std::string& path);
    bool WantsFrameCalls() const override { return false; }
};

class MeshRenderer : public Component {
public:
    // Shared with every renderer that was given the same materials.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // This renderer's own copies, made on first access; later changes to the shared ones no
    // longer reach it. An empty list gets one white material.
    std::vector<std::shared_ptr<Material>>& materials();
    Material& material() { return *materials().front(); }

    // The mesh drawn: the MeshFilter's on the same object.
    const Mesh* mesh() const;
    // World-space bounds of the mesh (for sorting and culling).
    Bounds bounds() const;

    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

    static std::vector<MeshRenderer*> All();

private:
    bool instanced_ = false;
};

}  // namespace engine
