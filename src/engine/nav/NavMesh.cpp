/*
 * Gathers the world's ground triangles into flat arrays and passes them, with queries, to the
 * NavMeshData of the current world. Build walks the object tree from the roots and creates that
 * data on first use; the queries only look it up, so without a world or a build they report
 * failure or zero. SamplePosition and CalculatePath reset their output before any check, so a
 * false result leaves no stale values behind.
 */
#include "engine/nav/NavMesh.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
void Collect(GameObject* g, int mask, std::vector<float>& verts, std::vector<int>& tris) {
    // An inactive object ends the walk for its whole subtree, while one on an unchosen layer only
    // withholds its own mesh and its children are still visited.
    if (!g->activeInHierarchy()) return;
    int layer = g->layer();
    if (layer >= 0 && layer < 32 && (mask & (1 << layer))) {
        const Mesh* mesh = nullptr;
        if (auto* f = g->GetComponent<MeshFilter>(); f && f->sharedMesh) mesh = f->sharedMesh.get();
        if (!mesh)
            if (auto* c = g->GetComponent<MeshCollider>(); c && c->sharedMesh()) mesh = c->sharedMesh().get();
        if (mesh && mesh->IsValid()) {
            Matrix4x4 m = g->transform()->localToWorldMatrix();
            // Mesh indices count from 0 in each mesh, so they are shifted by the vertices already
            // gathered: with 12 floats in verts, base is 4 and index 2 becomes 6.
            int base = int(verts.size() / 3);
            for (auto& p : mesh->positions) {
                Vector3 w = m.MultiplyPoint3x4(p);
                verts.insert(verts.end(), {w.x, w.y, w.z});
            }
            for (uint32_t i : mesh->indices) tris.push_back(base + int(i));
        }
    }
    for (int i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i), mask, verts, tris);
}
}  // namespace

bool NavMesh::Build(const NavMeshBuildSettings& settings, int layerMask) {
    World& w = World::Current();
    std::vector<float> verts;
    std::vector<int> tris;
    for (GameObject* root : w.Roots()) Collect(root, layerMask, verts, tris);
    return NavMeshData::Of(w, true)->Build(settings, verts, tris);
}

void NavMesh::BakeInto(const std::string& folder) { NavMeshData::BakeInto(folder); }
void NavMesh::ReadBakedFrom(const std::string& folder) { NavMeshData::ReadBakedFrom(folder); }
int NavMesh::RecastBuilds() { return NavMeshData::RecastBuilds(); }

void NavMesh::Clear() {
    if (auto* d = NavMeshData::Current()) d->Clear();
}

bool NavMesh::IsBuilt() {
    auto* d = NavMeshData::Current();
    return d && d->built();
}

int NavMesh::PolygonCount() {
    auto* d = NavMeshData::Current();
    return d ? d->polygonCount() : 0;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    auto* d = NavMeshData::Current();
    if (!d || !d->built() || areaMask == 0 || !(maxDistance > 0)) return false;
    Vector3 onMesh;
    if (!d->Nearest(source, {maxDistance, maxDistance, maxDistance}, &onMesh)) return false;
    float dist = Vector3::Distance(source, onMesh);
    // Nearest searches a box, whose corners lie farther out than maxDistance: with 2, a point 1.5
    // away on both x and z is inside the box but 2.12 away.
    if (dist > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = dist;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    auto* d = NavMeshData::Current();
    if (!d || !d->built() || areaMask == 0) return false;
    return d->Path(from, to, path);
}

}  // namespace engine
