// Cost of raising one hub event with 1, 10 and 100 handlers bound to behaviours.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "base/DelegateMgr.h"

namespace {

struct GoldLabel : engine::Component {
    long long total = 0;
    void UpdateGoldNumTxt(int gold) { total += gold; }
};

void BM_RaiseMemberHandlers(benchmark::State& state) {
    engine::World world;
    // Google Benchmark may call this function several times while settling the iteration count.
    // Releasing the hub first means handlers from an earlier call cannot add to the number under
    // test.
    FrameWork::DelegateMgr::ReleaseInstance();
    auto* hub = FrameWork::DelegateMgr::Instance();
    std::vector<GoldLabel*> labels;
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = engine::GameObject::Create("GoldLabel")->AddComponent<GoldLabel>();
        hub->updateMenuGoldNumTxt.Add(l, &GoldLabel::UpdateGoldNumTxt);
        labels.push_back(l);
    }
    int gold = 0;
    for (auto _ : state) {
        hub->updateMenuGoldNumTxt.Invoke(++gold);
    }
    // Reading one total keeps the handlers' sums observable. front() needs at least one label, so
    // the registered arguments start at 1.
    benchmark::DoNotOptimize(labels.front()->total);
    // An item is one handler call: 1000 iterations with 10 handlers count as 10000, which lets the
    // three sizes be compared per handler.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FrameWork::DelegateMgr::ReleaseInstance();
}
BENCHMARK(BM_RaiseMemberHandlers)->Arg(1)->Arg(10)->Arg(100);

void BM_RaiseFreeHandlers(benchmark::State& state) {
    FrameWork::DelegateMgr::ReleaseInstance();
    auto* hub = FrameWork::DelegateMgr::Instance();
    long long total = 0;
    // The handlers hold a reference to the local total, so the hub has to be released before this
    // function returns.
    for (int i = 0; i < state.range(0); ++i) hub->switchBgMusic.Add([&total](int v) { total += v; });
    int v = 0;
    for (auto _ : state) hub->switchBgMusic.Invoke(++v);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    FrameWork::DelegateMgr::ReleaseInstance();
}
BENCHMARK(BM_RaiseFreeHandlers)->Arg(1)->Arg(10)->Arg(100);

void BM_RaiseEmpty(benchmark::State& state) {
    FrameWork::DelegateMgr::ReleaseInstance();
    auto* hub = FrameWork::DelegateMgr::Instance();
    for (auto _ : state) {
        hub->updateRank.Invoke();
        // Makes the compiler assume memory has changed, so it cannot carry the hub's state over
        // from one empty raise to the next.
        benchmark::ClobberMemory();
    }
    FrameWork::DelegateMgr::ReleaseInstance();
}
BENCHMARK(BM_RaiseEmpty);

}  // namespace
