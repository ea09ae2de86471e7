// One tick of the trees of a match: 12 computer drivers, each a tree of 20 nodes with
// lower-priority aborts watching their conditions.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Repeater.h"
#include "engine/bt/Selector.h"
#include "engine/bt/Sequence.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;
using namespace engine::bt;

namespace {
struct Near : Conditional {
    int* clock = nullptr;
    int period = 1;
    // Integer division makes a square wave of the shared clock: with period 17, ticks 0 to 16 give
    // 0 and fail, 17 to 33 give 1 and succeed, 34 fails again. The period must not be zero.
    TaskStatus OnUpdate() override { return (*clock / period) % 2 ? TaskStatus::Success : TaskStatus::Failure; }
};
struct Drive : Action {
    int left = 0;
    // Refilled on every start, so a run lasts five updates: four return Running as left falls from
    // 4 to 1, and the fifth reaches 0 and succeeds.
    void OnStart() override { left = 5; }
    TaskStatus OnUpdate() override { return --left > 0 ? TaskStatus::Running : TaskStatus::Success; }
};
// Repeater > Selector > 6 x Sequence(LowerPriority)[Near, Drive]: 1 + 1 + 18 = 20 nodes.
std::unique_ptr<Task> DriverTree(int* clock, int seed) {
    auto root = std::make_unique<Repeater>();
    root->repeatForever = true;
    auto* sel = root->Add<Selector>();
    for (int i = 0; i < 6; ++i) {
        auto* seq = sel->Add<Sequence>();
        seq->SetAbortType(AbortType::LowerPriority);
        auto* c = seq->Add<Near>();
        c->clock = clock;
        // Periods differ by branch and by tree: seed 0 gives 17, 24, 31, 38, 45 and 52, seed 11
        // gives 28 to 63. Conditions therefore flip at scattered ticks instead of all together.
        c->period = 17 + 7 * i + seed;
        seq->Add<Drive>();
    }
    return root;
}
}  // namespace

static void BM_TickTwelveDriverTrees(benchmark::State& state) {
    World world;
    int clock = 0;
    std::vector<BehaviorTree*> trees;
    for (int i = 0; i < 12; ++i) {
        auto* bt = GameObject::Create("GameCar")->AddComponent<BehaviorTree>();
        bt->SetRoot(DriverTree(&clock, i));
        trees.push_back(bt);
    }
    for (auto _ : state) {
        // Advanced once per iteration, before the ticks, so all twelve trees see the same time.
        ++clock;
        for (auto* t : trees) t->Tick();
    }
    state.SetLabel("12 trees of 20 nodes");
}
BENCHMARK(BM_TickTwelveDriverTrees)->Unit(benchmark::kMicrosecond);
