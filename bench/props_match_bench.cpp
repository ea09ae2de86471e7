// A whole headless match with every prop unlocked (seeds 22, 62 and 23 on maps 1 to 3), simulated
// time over wall time, and a rendered frame of a busy moment: every car on the arena with a
// shield, a slick, a smoke cloud, missiles and an ice bomb in flight, at 375x667 on Mesa.
#include <benchmark/benchmark.h>

#include "MatchSetup.h"
#include "OffscreenWindow.h"

#include <fstream>
#include <string>

#include "battle/cars/Actor.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/match/MatchCommands.h"
#include "battle/props/CarProps.h"
#include "battle/props/PropKind.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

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
    HeadlessPrefs prefs;
    MatchTiming total;
    for (auto _ : state) {
        Random::InitState(uint32_t(kSeeds[state.range(0)]));
        World world;
        PrepareMatch(world, int(state.range(0)), "0_1_2_3_4_5_6");
        MatchTiming t = PlayToTheEnd(world);
        total.sim += t.sim;
        total.wall += t.wall;
        FreshMatchState();
    }
    state.counters["sim_s"] = total.sim / double(state.iterations());
    state.counters["x_real_time"] = total.sim / total.wall;
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(PropsMatch)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BusiestPropsFrame(benchmark::State& state) {
    OffscreenFrames gl(state);
    if (!gl.ok()) return;
    Random::InitState(uint32_t(kSeeds[state.range(0)]));
    World world;
    gl.Install(world);
    PrepareMatch(world, int(state.range(0)), "0_1_2_3_4_5_6");
    for (int i = 0; i < 200; ++i) world.Frame(kMatchFrame);
    SetAutopilot(false);
    // Every car lets go of a prop at once.
    int k = 0;
    for (auto& car : GameData::Instance()->CarList)
        if (car) CarProps::CreatKillEffect(*car, k++ % PropKind::Count);
    for (int i = 0; i < 30; ++i) world.Frame(kMatchFrame);
    for (auto _ : state) gl.Frame(world);
    state.counters["draws"] = double(gl.device().DrawCount());
    state.counters["peak_MiB"] = PeakMiB();
    FreshMatchState();
}
// The second after the release, while every effect is in play (later frames would measure a
// quieter match, or the result screen).
BENCHMARK(BusiestPropsFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
