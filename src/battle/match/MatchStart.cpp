/*
 * Takes the game from the hall into a running match in two stages around the scene load. GoTo
 * clears what the last match left, raises the overlay and requests the scene; OnSceneLoaded is its
 * callback and names the cars, opens the battle display and starts the match. The two share
 * overlayShown, which must be set before the scene is requested.
 */
#include "battle/match/MatchStart.h"

#include <algorithm>

#include "battle/match/GameMgr.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Log.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/UIMgr.h"

namespace {
// Whether a loading overlay covers this start; without one (no lobby yet) nothing would close it.
bool overlayShown = false;
}  // namespace

void MatchStart::GoTo(const std::string& scene) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->settingHallLightState.Invoke(false);
    ShowHallCar(false);
    GameMgr::ResetForMatchStart();
    AccountData::startCreatObstacle = false;
    AccountData::loadTime = 5.0f;
    // The overlay counts as shown only if a handler is bound to the delegate.
    overlayShown = bool(hub->loadPanelAnim);
    if (overlayShown) hub->loadPanelAnim.Invoke();
    AccountData::gameIsOver = false;
    std::string level = DataSaveKeyValues::skinCarLevel_index + std::to_string(AccountData::playerCurCarIndex);
    // The level is capped at 31, so a stored 40 plays as 31.
    AccountData::curPlayerLevel = std::min(profile::ReadInt(level, 1, 1), 31);
    SceneMgr::Instance()->ChangeScene(scene, [](const std::string& name) { OnSceneLoaded(name); });
    AccountData::SettingAI_CarAttributeValue(AccountData::curPlayerLevel);
}

void MatchStart::OnSceneLoaded(const std::string& scene) {
    engine::Log::Debug("MainPanel: ", scene, " loaded, starting the match");
    AccountData::playerLastCarIndex = AccountData::playerCurCarIndex;
    AccountData::lastMapIndex = AccountData::curMapIndex;
    // Names are appended to the lists that GoTo emptied, and are in place before StartGame creates
    // the cars.
    GameMgr::NameCars(AccountData::FromLevelGetPlayerNums(), AccountData::language);
    UIMgr::Instance()->OpenUI("BattlePanel", false, false);
    GameMgr::Instance()->StartGame();
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->switchBgMusic.Invoke(1);
    if (!overlayShown) AccountData::loadingIsOver = true;
}
