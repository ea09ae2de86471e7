// A whole headless match with every prop unlocked (the seeded matches the tests play), simulated
// time over wall time, and a rendered frame of a busy moment: every car on the arena with a
// shield, a slick, a smoke cloud, missiles and an ice bomb in flight, at 375x667 on Mesa.
#include <benchmark/benchmark.h>

#include "MatchSetup.h"
#include "OffscreenWindow.h"

#include <chrono>
#include <fstream>
#include <string>

#include "battle/arena/MapMgr.h"
#include "battle/cars/Actor.h"
#include "battle/match/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchCommands.h"
#include "battle/props/PropKind.h"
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
const int kSeeds[4] = {0, 22, 62, 23};

// Peak resident memory of the process, in MiB.
double PeakMiB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void PropsMatch(benchmark::State& state) {
    auto store = PreferenceStore::Memory();
    PlayerPrefs::SetStore(store.get());
    Screen::SetSize(750, 1334);
    double sim = 0, wall = 0;
    for (auto _ : state) {
        Random::InitState(uint32_t(kSeeds[state.range(0)]));
        World world;
        PrepareMatch(world, int(state.range(0)), "0_1_2_3_4_5_6");
        auto t0 = std::chrono::steady_clock::now();
        double start = Time::time();
        while (world.scenes().activeSceneName() != "GameOverScene" && Time::time() - start < 120) world.Frame(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim += Time::time() - start;
        FreshMatchState();
    }
    state.counters["sim_s"] = sim / double(state.iterations());
    state.counters["x_real_time"] = sim / wall;
    state.counters["peak_MiB"] = PeakMiB();
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(PropsMatch)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BusiestPropsFrame(benchmark::State& state) {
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
        Random::InitState(uint32_t(kSeeds[state.range(0)]));
        World world;
        SceneRenderer renderer(*device);
        renderer.Install(world);
        PrepareMatch(world, int(state.range(0)), "0_1_2_3_4_5_6");
        for (int i = 0; i < 200; ++i) world.Frame(kFrame);
        SetAutopilot(false);
        // Every car lets go of a prop at once.
        int k = 0;
        for (auto& car : GameData::Instance()->CarList)
            if (car) car->CreatKillEffect(k++ % PropKind::Count);
        for (int i = 0; i < 30; ++i) world.Frame(kFrame);
        for (auto _ : state) {
            world.Frame(kFrame);
            window->Gl().Finish();
        }
        state.counters["draws"] = double(device->DrawCount());
        state.counters["peak_MiB"] = PeakMiB();
        FreshMatchState();
    }
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BusiestPropsFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
