/*
 * Looks up meshes by path, swaps or copies a renderer's materials, and works out its world box.
 * The filter on the same object owns the shape, so mesh() is looked up afresh on each call and
 * bounds() follows whatever it finds. Enabling a renderer enters it in the registry that All()
 * reads.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneRegistry.h"

namespace engine {

bool MeshFilter::SetMesh(const std::string& path) {
    auto m = gameObject()->world().resources().Load<Mesh>(path);
    if (!m) {
        Log::Warn("MeshFilter: no mesh at ", path);
        return false;
    }
    sharedMesh = std::move(m);
    return true;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
    instanced_ = false;
}

// The copies replace the entries of sharedMaterials itself, so code that draws from that list
// picks them up. instanced_ keeps later calls from copying again until SetSharedMaterial resets
// it.
std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    if (!instanced_) {
        if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
        for (auto& m : sharedMaterials) {
            auto copy = std::make_shared<Material>(m ? *m : Material());
            copy->name += " (Instance)";
            m = std::move(copy);
        }
        instanced_ = true;
    }
    return sharedMaterials;
}

const Mesh* MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    Transform* t = transform();
    if (!m || m->positions.empty()) return Bounds(t->position(), Vector3::zero());
    Bounds local = m->GetBounds();
    Matrix4x4 w = t->localToWorldMatrix();
    Vector3 a = local.min(), b = local.max();
    Bounds out(w.MultiplyPoint3x4(a), Vector3::zero());
    // The bits of i pick min or max per axis: i = 5 (binary 101) gives b.x, a.y, b.z. Corner 0
    // already seeded the box.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(w.MultiplyPoint3x4({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z}));
    return out;
}

void MeshRenderer::OnEnable() { SceneRegistry<MeshRenderer>::Add(this); }
std::vector<MeshRenderer*> MeshRenderer::All() { return SceneRegistry<MeshRenderer>::Live(); }

}  // namespace engine
