#pragma once
// A match as the benchmarks set it up: fresh match singletons, the game's content, the
// persistent layer, and a match started on a map with the autopilot at the wheel.
#include <string>

#include "battle/arena/MapMgr.h"
#include "battle/match/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/match/MatchCommands.h"
#include "content/GameContent.h"
#include "data/profile/AccountData.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DialogHierarchy.h"
#include "framework/MainLoop.h"
#include "framework/SceneMgr.h"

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
