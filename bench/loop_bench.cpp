// The loop's screens: building the hall scene on a return to the lobby, and one frame of the
// result screen during its level badge and during its reveal (the hall's car, the reel and the
// tweens included).
#include <benchmark/benchmark.h>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/result/EndPanelView.h"
#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/UIMgr.h"
#include "lobby/LobbyContent.h"

namespace {

struct Setup {
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Memory();
    engine::World world;
    Setup() {
        engine::Log::SetEnabled(false);
        engine::Screen::SetSize(750, 1334);
        engine::PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
        UIMgr::ReleaseInstance();
        FrameWork::DelegateMgr::ReleaseInstance();
        RegisterLobbyContent(world);
        EndPanelView::Register(world.resources());
        world.scenes().Register("Empty", [](engine::World&) { engine::GameObject::Create("Empty"); });
        FrameWork::BuildDialogHierarchy();
        store->SetInt("firstLogin", 1);
        world.Frame(1.0f / 60);
    }
    ~Setup() {
        UIMgr::ReleaseInstance();
        FrameWork::DelegateMgr::ReleaseInstance();
        engine::PlayerPrefs::SetStore(nullptr);
    }
};

// The outcome the match end records for a win of ten cars with three kills.
void WonMatch() {
    GameData* d = GameData::Instance();
    d->PlayerNum = 10;
    d->FinalRank = 1;
    d->KillNumber = 3;
    d->IsWin = true;
}

void BM_HallSceneBuild(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.world.scenes().LoadNow("GameMain");
        s.world.Frame(1.0f / 60);
        state.PauseTiming();
        s.world.scenes().LoadNow("Empty");
        s.world.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HallSceneBuild)->Unit(benchmark::kMicrosecond);

void BM_ResultScreenFrameDuringReveal(benchmark::State& state) {
    Setup s;
    WonMatch();
    UIMgr::Instance()->OpenUI("EndPanel", false, false);
    // Past the level badge (2.5 s), mid-reveal: the tweens run.
    for (int i = 0; i < 150 + 90; ++i) s.world.Frame(1.0f / 60);
    for (auto _ : state) s.world.Frame(1.0f / 60);
}
BENCHMARK(BM_ResultScreenFrameDuringReveal)->Unit(benchmark::kMicrosecond);

// A frame while the level badge plays (turning light, badge and star tweens, the star's drop):
// the screen is opened again before the badge ends, outside the timing.
void BM_ResultScreenFrameDuringBadge(benchmark::State& state) {
    Setup s;
    WonMatch();
    engine::PlayerPrefs::SetInt("Level", 5);  // every part: four stars resting, one dropping, gem, wings
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) {
            state.PauseTiming();
            UIMgr::Instance()->CloseUI("EndPanel");
            UIMgr::Instance()->OpenUI("EndPanel", false, false);
            state.ResumeTiming();
        }
        s.world.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_ResultScreenFrameDuringBadge)->Unit(benchmark::kMicrosecond);

}  // namespace
