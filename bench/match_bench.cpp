// The match: simulated time over wall time of a whole headless match on each map with every car
// (the autopilot at the wheel), and the frame time of a match rendered at the 375x667 window
// size with the GL renderer offscreen on Mesa.
#include <benchmark/benchmark.h>

#include "MatchSetup.h"
#include "OffscreenWindow.h"

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/match/MatchCommands.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void HeadlessMatch(benchmark::State& state) {
    HeadlessPrefs prefs;
    MatchTiming total;
    int ends = 0;
    for (auto _ : state) {
        Random::InitState(uint32_t(7 + state.iterations()));
        World world;
        PrepareMatch(world, int(state.range(0)));
        MatchTiming t = PlayToTheEnd(world);
        total.sim += t.sim;
        total.wall += t.wall;
        ends += t.ended;
        FreshMatchState();
    }
    state.counters["sim_s"] = total.sim / double(state.iterations());
    state.counters["x_real_time"] = total.sim / total.wall;
    state.counters["ended"] = double(ends) / double(state.iterations());
}
BENCHMARK(HeadlessMatch)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void RenderedMatchFrame(benchmark::State& state) {
    OffscreenFrames gl(state);
    if (!gl.ok()) return;
    Random::InitState(7);
    World world;
    gl.Install(world);
    PrepareMatch(world, int(state.range(0)));
    // Into play, with every car on the arena.
    for (int i = 0; i < 200; ++i) world.Frame(kMatchFrame);
    SetAutopilot(false);
    for (auto _ : state) gl.Frame(world);
    state.counters["draws"] = double(gl.device().DrawCount());
    state.counters["cars"] = double(GameData::Instance()->CarList.size());
    FreshMatchState();
}
// Two seconds of play (later frames could already show the result screen).
BENCHMARK(RenderedMatchFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
