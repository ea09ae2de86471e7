// The match: simulated time over wall time of a whole headless match on each map with every car
// (the autopilot at the wheel), and the frame time of a match rendered at the 375x667 window
// size with the GL renderer offscreen on Mesa.
#include <benchmark/benchmark.h>

#include "MatchSetup.h"
#include "OffscreenWindow.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "battle/match/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchCommands.h"
#include "battle/arena/MapMgr.h"
#include "content/GameContent.h"
#include "data/profile/AccountData.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/GLApi.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "framework/DialogHierarchy.h"
#include "framework/MainLoop.h"
#include "framework/SceneMgr.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

void HeadlessMatch(benchmark::State& state) {
    auto store = PreferenceStore::Memory();
    PlayerPrefs::SetStore(store.get());
    Screen::SetSize(750, 1334);
    double sim = 0, wall = 0;
    int ends = 0;
    for (auto _ : state) {
        Random::InitState(uint32_t(7 + state.iterations()));
        World world;
        PrepareMatch(world, int(state.range(0)));
        auto t0 = std::chrono::steady_clock::now();
        double start = Time::time();
        // To the result scene, or at most two minutes of match.
        while (world.scenes().activeSceneName() != "GameOverScene" && Time::time() - start < 120) world.Frame(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim += Time::time() - start;
        ends += world.scenes().activeSceneName() == "GameOverScene";
        FreshMatchState();
    }
    state.counters["sim_s"] = sim / double(state.iterations());
    state.counters["x_real_time"] = sim / wall;
    state.counters["ended"] = double(ends) / double(state.iterations());
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(HeadlessMatch)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void RenderedMatchFrame(benchmark::State& state) {
    Window* window = SharedOffscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto device = GLRenderDevice::Create(*window);
    auto store = PreferenceStore::Memory();
    PlayerPrefs::SetStore(store.get());
    Screen::SetSize(375, 667);
    FontTextMeasurer::Install();
    {
        Random::InitState(7);
        World world;
        SceneRenderer renderer(*device);
        renderer.Install(world);
        PrepareMatch(world, int(state.range(0)));
        // Into play, with every car on the arena.
        for (int i = 0; i < 200; ++i) world.Frame(kFrame);
        SetAutopilot(false);
        for (auto _ : state) {
            world.Frame(kFrame);
            window->Gl().Finish();
        }
        state.counters["draws"] = double(device->DrawCount());
        state.counters["cars"] = double(GameData::Instance()->CarList.size());
        FreshMatchState();
    }
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(RenderedMatchFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
