// Frame cost of the world: idle objects, updating behaviours, a scene change.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    // The work is a single addition, which leaves the cost of reaching the behaviour as most of
    // what is measured.
    void Update() override { angle += 1.0f; }
};
}  // namespace

static void BM_FrameIdleObjects(benchmark::State& state) {
    World world;
    // No component is added here, so the frame time shows what the objects cost merely by
    // existing.
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Idle");
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetLabel(std::to_string(state.range(0)) + " idle objects");
}
BENCHMARK(BM_FrameIdleObjects)->Arg(10000);

static void BM_FrameUpdatingBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Spin")->AddComponent<Spinner>();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetLabel(std::to_string(state.range(0)) + " behaviours");
}
BENCHMARK(BM_FrameUpdatingBehaviours)->Arg(1000);

static void BM_SceneChange(benchmark::State& state) {
    Log::SetEnabled(false);
    World world;
    world.scenes().Register("A", [](World&) {
        // Each pass creates its own Root as well as the Thing under it, so 200 passes give 400
        // objects, of which only the 200 Things carry a Spinner.
        for (int i = 0; i < 200; ++i) GameObject::Create("Thing", GameObject::Create("Root"))->AddComponent<Spinner>();
    });
    world.scenes().Register("B", [](World&) {
        for (int i = 0; i < 200; ++i) GameObject::Create("Thing", GameObject::Create("Root"))->AddComponent<Spinner>();
    });
    bool a = true;
    for (auto _ : state) {
        // The name alternates so that no load asks for the scene loaded just before. Both builders
        // do the same work, which keeps iterations comparable.
        world.scenes().LoadNow(a ? "A" : "B");
        a = !a;
    }
    state.SetLabel("scenes of 400 objects, 200 behaviours");
}
BENCHMARK(BM_SceneChange);
