#pragma once
// The Detour mesh and query behind one World's NavMesh. Internal to engine/nav.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class World;

class NavMeshData {
public:
    explicit NavMeshData(World* world);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The world's data, made on first use; null when asked not to make one.
    static NavMeshData* Of(World& world, bool make);
    static NavMeshData* Current();

    static void BakeInto(const std::string& folder);
    static void ReadBakedFrom(const std::string& folder);
    static int RecastBuilds();

    // Triangles in world space (three indices each).
    bool Build(const NavMeshBuildSettings& s, const std::vector<float>& verts, const std::vector<int>& tris);
    void Clear();
    bool built() const { return query_ != nullptr; }
    int polygonCount() const;
    const NavMeshBuildSettings& settings() const { return settings_; }

    // Nearest polygon to p within the half extents; 0 when none.
    dtPolyRef Nearest(Vector3 p, Vector3 halfExtents, Vector3* onMesh) const;
    bool Path(Vector3 from, Vector3 to, NavMeshPath& out) const;
    // Slides from start towards end over the surface; returns where it got (height on the mesh).
    Vector3 MoveAlong(dtPolyRef& ref, Vector3 start, Vector3 end) const;
    // Half extents for finding the polygon under an agent or a destination.
    Vector3 SearchExtents() const;

private:
    // Makes the mesh and its query from Detour's data of a build.
    bool Load(const std::vector<unsigned char>& bytes);

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
