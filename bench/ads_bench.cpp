// What the ad services cost: the reward dispatcher's per-frame check when nothing was paid, a
// whole rewarded ad from request to grant through a debug bridge, and one analytics line written.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "base/DelegateMgr.h"
#include "platform/ADCallManager.h"
#include "platform/AllSdkManager.h"
#include "framework/panels/NoADSTipsView.h"
#include "platform/AdServices.h"

namespace {

// The ad services log every request; the figures are of the work, not of the terminal.
struct Quiet {
    // Logging is one process-wide switch: the destructor turns it on whatever its earlier state,
    // so an inner Quiet would end the silence of an outer one.
    Quiet() { engine::Log::SetEnabled(false); }
    ~Quiet() { engine::Log::SetEnabled(true); }
};

void BM_DispatcherIdleFrame(benchmark::State& state) {
    engine::World world;
    auto* dispatcher = engine::GameObject::Create("ADSdkManager")->AddComponent<ADCallManager>();
    // Update is called directly rather than through a world frame, so the figure holds this one
    // component's check and no engine overhead.
    for (auto _ : state) dispatcher->Update();
    benchmark::DoNotOptimize(AccountData::gameTimes_InsertAD);
}
BENCHMARK(BM_DispatcherIdleFrame);

void BM_RewardedAdThroughDebugBridge(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it and logging stays off during the
    // teardown too.
    Quiet quiet;
    engine::World world;
    AdServices::Create();
    NoADSTipsView::BuildPersistent();
    // One frame runs ahead of the loop, keeping whatever the new objects do on their first frame
    // out of the timing.
    world.Frame(1.0f / 60);
    AllSdkManager::Ins->isDebug = true;
    auto* hub = FrameWork::DelegateMgr::Instance();
    auto* owner = engine::GameObject::Create("Screen");
    long long granted = 0;
    hub->addGoldAdvertiseEndAD.Add(owner, [] { AccountData::receiveCallBackIsAddGold_HallPanel = true; });
    hub->addGoldAdvertiseHallADCallBack.Add(owner, [&granted] { ++granted; });
    auto* dispatcher = engine::GameObject::Find("ADSdkManager")->GetComponent<ADCallManager>();
    // The id is looked up once, so the loop times the ad's path and not the lookup.
    std::string id = ADCallManager::GetAdIDManager(ADPosType::AD_MenuPanel_GetGold, PlatformType::None);
    for (auto _ : state) {
        // Request and dispatch are paired within an iteration, as the check below expects one
        // grant for each: 1000 iterations must leave granted at 1000. A doubled grant fails it as
        // a lost one does.
        hub->playNewRewardAD.Invoke(id, [] {});
        dispatcher->Update();
    }
    if (granted != state.iterations()) state.SkipWithError("a reward was lost");
}
BENCHMARK(BM_RewardedAdThroughDebugBridge);

void BM_AnalyticsLine(benchmark::State& state) {
    Quiet quiet;
    auto dir = std::filesystem::temp_directory_path() / "arena-bench-analytics";
    // The directory name is fixed; one left by an interrupted run is accepted and reused.
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::DesktopHost host;
    std::string analytics = host.MakeObject("com.studio.arena.AdjustAnalytics");
    for (auto _ : state) host.CallStatic(analytics, "SendEventWithParameter", {"ab12cd", "key \"q\"", "value"});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsLine);

}  // namespace
