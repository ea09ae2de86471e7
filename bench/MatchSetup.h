#pragma once
// A match as the benchmarks set it up: fresh match singletons, the game's content, the
// persistent layer, and a match started on a map with the autopilot at the wheel; and a
// headless match played to its end on the clock.
#include <chrono>
#include <memory>
#include <string>

#include "battle/arena/MapMgr.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchCommands.h"
#include "content/GameContent.h"
#include "data/profile/AccountData.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/DialogHierarchy.h"

constexpr float kMatchFrame = 1.0f / 60;

inline void FreshMatchState() {
    GameMgr::ReleaseInstance();
    MapMgr::ReleaseInstance();
    GameData::ReleaseInstance();
    SceneMgr::ReleaseInstance();
}

// unlocked: the stored prop kinds ("" keeps the profile's).
inline void PrepareMatch(engine::World& world, int map, const std::string& unlocked = "") {
    FreshMatchState();
    AccountData::RestoreInitialState();
    engine::Audio::SetHeadless(true);
    RegisterGameContent(world);
    FrameWork::BuildDialogHierarchy();
    engine::GameObject::Create("MainLoop")->AddComponent<FrameWork::MainLoop>();
    if (!unlocked.empty()) engine::PlayerPrefs::SetString("UnlockKillIndex", unlocked);
    StartMatchOn(std::to_string(map));
    SetAutopilot(true);
}

// Preferences in memory and the reference screen size, for a headless benchmark's lifetime.
class HeadlessPrefs {
public:
    HeadlessPrefs() : store_(engine::PreferenceStore::Memory()) {
        engine::PlayerPrefs::SetStore(store_.get());
        engine::Screen::SetSize(750, 1334);
    }
    ~HeadlessPrefs() { engine::PlayerPrefs::SetStore(nullptr); }
    HeadlessPrefs(const HeadlessPrefs&) = delete;
    HeadlessPrefs& operator=(const HeadlessPrefs&) = delete;

private:
    std::unique_ptr<engine::PreferenceStore> store_;
};

struct MatchTiming {
    double sim = 0;   // seconds of match played
    double wall = 0;  // seconds it took
    bool ended = false;
};

// Frames of 1/60 s to the result scene, or at most two minutes of match.
inline MatchTiming PlayToTheEnd(engine::World& world) {
    MatchTiming t;
    auto t0 = std::chrono::steady_clock::now();
    double start = engine::Time::time();
    while (world.scenes().activeSceneName() != "GameOverScene" && engine::Time::time() - start < 120) world.Frame(kMatchFrame);
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    t.sim = engine::Time::time() - start;
    t.ended = world.scenes().activeSceneName() == "GameOverScene";
    return t;
}
