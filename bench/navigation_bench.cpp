// A path query across an arena of three rings joined by two bridges, and the mesh build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {
// Fills the current world with static ground; Create takes no world argument, so callers construct
// their World first.
void Arena() {
    auto ground = [](Vector3 p, Mesh m) {
        auto* g = GameObject::Create("Ground");
        g->transform()->SetPosition(p);
        g->AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<Mesh>(std::move(m)));
    };
    // With radii 4 and 12, neighbouring rings 26 apart leave a gap of 2, for example from x = -14
    // to -12.
    for (float x : {-26.0f, 0.0f, 26.0f}) ground({x, 0, 0}, Mesh::Ring(4, 12, 1, 48));
    // A bridge 6 long centred at -13 covers x = -16 to -10, so it overlaps both rings by 2 and
    // leaves no break in the walkable ground.
    for (float x : {-13.0f, 13.0f}) ground({x, 0, 0}, Mesh::Box({6, 1, 3}));
}
}  // namespace

static void BM_NavPathAcrossArena(benchmark::State& state) {
    World world;
    Arena();
    NavMesh::Build(NavMeshBuildSettings{}, -1);
    NavMeshPath path;
    for (auto _ : state) {
        // The ends lie on the two outer rings, so a complete path must cross both bridges.
        NavMesh::CalculatePath({-26, 0.5f, 8}, {26, 0.5f, -8}, NavMesh::AllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.SetLabel(std::to_string(path.corners.size()) + " corners, " + std::to_string(NavMesh::PolygonCount()) + " polygons");
}
BENCHMARK(BM_NavPathAcrossArena)->Unit(benchmark::kMicrosecond);

static void BM_NavBuildArena(benchmark::State& state) {
    World world;
    Arena();
    for (auto _ : state) NavMesh::Build(NavMeshBuildSettings{}, -1);
}
BENCHMARK(BM_NavBuildArena)->Unit(benchmark::kMillisecond);
