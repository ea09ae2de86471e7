#pragma once
// The navigation mesh of the loaded scene and its queries. The scene builds it once its ground
// is in place (at load), from the meshes (MeshFilter, else MeshCollider) of the active objects
// on the chosen layers; agents and queries use it until the next build or Clear.
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // kept away from edges
    float agentHeight = 2.0f;   // free space needed above the ground
    float agentClimb = 0.4f;    // highest step walked up
    float agentSlope = 45.0f;   // steepest walkable ground, degrees
    float cellSize = 0.2f;      // horizontal detail of the build
    float cellHeight = 0.1f;    // vertical detail
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    // Start, turns, end: the smoothed path (string-pulled through the polygons).
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Builds the current world's mesh; false (and a log line) when nothing walkable was found.
    static bool Build(const NavMeshBuildSettings& settings, int layerMask);
    // Baking: from now on every build also writes its result into folder, in a file named after
    // its input (the build bakes the shipped arenas so into the assets' "nav" folder). A build
    // whose input matches such a file among the assets loads it instead of building again.
    static void BakeInto(const std::string& folder);
    // Where builds look for baked meshes (the assets' "nav" folder unless set; tests set their own).
    static void ReadBakedFrom(const std::string& folder);
    // Builds that ran Recast in this process (the others loaded a recent build or a baked one).
    static int RecastBuilds();
    static void Clear();
    static bool IsBuilt();
    static int PolygonCount();

    // The nearest point of the mesh within maxDistance of source.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    // A path between two points on (or just off) the mesh. Partial when the end cannot be
    // reached (it then ends at the nearest reachable point); false when there is no path at all.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
};

}  // namespace engine
