// Frame time of the loading screen, the game's first scene, with the GL renderer offscreen on
// Mesa at the 375x667 window size: world frame, interface layout, draw list and drawing.
#include <benchmark/benchmark.h>

#include "OffscreenWindow.h"

#include "content/GameContent.h"
#include "engine/core/World.h"
#include "framework/flow/LoadingScene.h"

using namespace engine;

namespace {

void LoadingSceneFrame(benchmark::State& state) {
    OffscreenFrames gl(state);
    if (!gl.ok()) return;
    World world;
    gl.Install(world);
    RegisterGameContent(world);
    world.scenes().LoadNow(kFirstScene);
    // Stay on the loading screen however many frames the benchmark takes.
    if (auto* ls = world.FindObjectOfType<LoadingScene>()) ls->loadingTime = 1e9f;
    for (auto _ : state) gl.Frame(world);
    state.counters["draws"] = double(gl.device().DrawCount());
}
BENCHMARK(LoadingSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
