/*
 * Runs one match from spawning the cars to handing over to the result scene. StartGame clears the
 * shared GameData, prepares the map, then spawns the cars, and Update drives the rest frame by
 * frame. InitData leaves IsStart false, and the clock, the end check and the map updates wait
 * until it is set. CheckGameOver only raises overIs; Update then counts the delay and calls
 * GameOver, which settles the place and the box before it destroys the cars and changes scene. The
 * static helpers need no running match, but ResetForMatchStart has to come before NameCars, which
 * appends to the lists it empties.
 */
#include "battle/match/GameMgr.h"

#include <algorithm>
#include <map>

#include "battle/arena/MapMgr.h"
#include "battle/cars/DriverSwitch.h"
#include "battle/cars/Enemy.h"
#include "battle/cars/Player.h"
#include "battle/drivers/SimpleDriver.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "data/tables/Table_random_name.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/UIMgr.h"
#include "platform/ADCallManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

using K = DataSaveKeyValues;

const char* BoxName(int kind) { return kind == 0 ? "gold" : kind == 1 ? "silver" : kind == 2 ? "bronze" : "none"; }

// Accepts exactly seven characters, digits at even positions and underscores at odd ones:
// "1_0_3_0" passes, while "1_0_4_0" and "1_0_0" fail.
bool ValidBoxState(const std::string& s) {
    if (s.size() != 7) return false;
    for (size_t i = 0; i < 7; ++i) {
        if (i % 2 == 1 ? s[i] != '_' : (s[i] < '0' || s[i] > '3')) return false;
    }
    return true;
}

}  // namespace

GameMgr::GameMgr() : gameData(GameData::Instance()) {}

// InitData comes first because it empties CarList, and PlayerNum is read after InitCar so that it
// counts the cars of this match. Clearing overIs and overTime keeps an end countdown from a
// previous match out of this one.
void GameMgr::StartGame() {
    engine::Log::Debug("开始游戏");
    InitData();
    MapMgr::Instance()->InitMap();
    InitCar();
    gameData->PlayerNum = int(gameData->CarList.size());
    overIs = false;
    overTime = 0;
    mapName = engine::World::Current().scenes().activeSceneName();
    engine::Trace::Emit("match", "start map=" + mapName + " cars=" + std::to_string(gameData->PlayerNum));
}

void GameMgr::InitData() {
    gameData->RetainTime = GameConst::nextUpdateMapTimes[0];
    gameData->IsStart = gameData->IsWin = gameData->isFlicker = gameData->isTip = false;
    gameData->FinalRank = gameData->KillNumber = gameData->Index = 0;
    gameData->rankFixed = false;
    gameData->CarList.clear();
    tickCountOneSecond = 0;
    curUpdateMapIndex = 0;
}

// Spawns curGamePlayerNums - 1 computer cars, then the player's car on one of the points left
// over. Each computer car removes its point from PosList, so no entry is used twice. If the points
// run out, spawning stops with an error and the player's car keeps the position it was created
// with.
void GameMgr::InitCar() {
    engine::Log::Debug("初始化车辆");
    auto& res = engine::World::Current().resources();
    playerPerfab = res.LoadTemplate("Prefabs/Entity/PlayerCar/" + AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex));
    auto& pos = gameData->PosList;
    auto& look = gameData->InitCarLookAt;
    // Positions are paired with their look rotations now, because the erasures below shift the
    // indices of PosList. When a position appears twice, its first rotation counts.
    std::vector<std::pair<Vector3, Vector3>> rotationAt;
    for (size_t i = 0; i < look.size() && i < pos.size(); ++i) {
        bool known = std::any_of(rotationAt.begin(), rotationAt.end(), [&](auto& e) { return e.first == pos[i]; });
        if (!known) rotationAt.push_back({pos[i], look[i]});
    }
    gameData->saveAllEnemy.clear();
    for (int b = 1; b <= AccountData::curGamePlayerNums - 1; ++b) {
        if (pos.empty()) {
            engine::Log::Error("arena: fewer spawn points than cars");
            break;
        }
        int car = engine::Random::Range(0, AccountData::carNums);
        enemyPrefab = res.LoadTemplate("Prefabs/Entity/EnemyCar/GameCar_" + std::to_string(car));
        GameObject* obj = enemyPrefab ? engine::Instantiate(enemyPrefab) : nullptr;
        // A failed spawn is skipped before a point is drawn, so it uses none up.
        if (!obj) continue;
        auto* enemy = obj->GetComponent<Enemy>();
        if (enemy) {
            enemy->carIndex = car;
            // Each car model owns five consecutive materials: car 2 draws k from 10 to 14. The
            // bounds test below leaves the body as it is when the list is shorter.
            int k = engine::Random::Range(5 * car, 5 * car + 5);
            if (auto* body = obj->FindChild("Body"))
                if (auto* r = body->GetComponent<engine::MeshRenderer>(); r && k >= 0 && k < int(enemy->allCarMaterials.size()))
                    r->SetSharedMaterial(enemy->allCarMaterials[size_t(k)]);
        }
        obj->transform()->SetLocalScale(Vector3::one());
        int r = engine::Random::Range(0, int(pos.size()));
        // The position is copied before the erase, since it is still needed to find the rotation.
        Vector3 p = pos[size_t(r)];
        obj->transform()->SetPosition(p);
        pos.erase(pos.begin() + r);
        auto it = std::find_if(rotationAt.begin(), rotationAt.end(), [&](auto& e) { return e.first == p; });
        if (it != rotationAt.end()) {
            obj->transform()->Rotate(it->second, true);
            auto lit = std::find(look.begin(), look.end(), it->second);
            if (lit != look.end()) look.erase(lit);
            // Both driving angles take the spawned heading, so that steering starts from the way
            // the car already faces.
            if (enemy && enemy->data) enemy->data->CurAngleY = enemy->control.TargetAngleY = obj->transform()->eulerAngles().y;
        }
        obj->SetName("Enemy" + std::to_string(b));
        if (enemy) {
            // Computer cars start with their Enemy component disabled and marked as frozen.
            enemy->SetEnabled(false);
            enemy->bingDanIs = true;
        }
        DriverSwitch::SetTrees(obj, false);
        gameData->saveAllEnemy.emplace_back(obj);
    }
    GameObject* me = playerPerfab ? engine::Instantiate(playerPerfab) : nullptr;
    player = me;
    if (me) {
        me->SetName(AccountData::gamePlayerCarName + std::to_string(AccountData::playerCurCarIndex));
        if (auto* a = me->GetComponent<Actor>()) a->carIndex = AccountData::playerCurCarIndex;
        me->transform()->SetLocalScale(Vector3::one());
        if (!pos.empty()) me->transform()->SetPosition(pos[size_t(engine::Random::Range(0, int(pos.size())))]);
    }
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->cameraFollow.Invoke(me);
}

void GameMgr::Update() {
    if (gameData->IsStart) {
        float dt = engine::Time::deltaTime();
        gameData->RetainTime = gameData->RetainTime > 0 ? std::max(0.0f, gameData->RetainTime - dt) : 0;
        tickCountOneSecond += dt;
        if (tickCountOneSecond > 1.0f) {
            // The counter restarts from zero and drops the remainder, so checks come slightly more
            // than a second apart.
            tickCountOneSecond = 0;
            CheckGameOver();
        }
        MapMgr::Instance()->UpdateMap();
    }
    if (overIs) {
        overTime += engine::Time::deltaTime();
        if (overTime > 2.0f) {
            // Cleared before the call so that GameOver runs once per countdown.
            overIs = false;
            GameOver();
        }
    }
}

// While the player's car exists, the match goes on as long as more than one car is listed. An
// empty list, or a last car whose data index is 0, is a win; a different last car ends the match
// without one. Once the player's car is gone, the match ends however many cars remain. In each
// case overIs starts the countdown only once.
void GameMgr::CheckGameOver() {
    auto& list = gameData->CarList;
    if (player) {
        if (list.size() > 1) return;
        if (list.empty()) gameData->IsWin = true;
        else if (list[0] && list[0]->data && list[0]->data->index == 0) gameData->IsWin = true;
        if (overIs) return;
        if (gameData->IsWin) {
            // A place that was already fixed is kept; otherwise the winner gets place 1, and
            // rankFixed stops GameOver from recomputing it.
            if (!gameData->rankFixed) {
                gameData->rankFixed = true;
                gameData->FinalRank = 1;
            }
            if (auto* p = player->GetComponent<Player>()) {
                p->data->Speed = 0;
                p->SetEnabled(false);
            }
            engine::Trace::Emit("match", "win");
        }
        overIs = true;
    } else if (!overIs) {
        overIs = true;
    }
}

// Clearing playEndGetBoxAnim matters to GameOver, which reads it to learn whether StoreWonBox
// found a free slot.
void GameMgr::ResetForMatchStart() {
    AccountData::curOpenBoxType = 0;
    AccountData::otherBoxGet = OtherBoxGet::None;
    AccountData::menuIsCanClick = false;
    AccountData::killIsProp = false;
    AccountData::unLockNewMap = false;
    AccountData::playEndGetBoxAnim = false;
    AccountData::curGamePlayerNums = 0;
    AccountData::allPlayerPaiMing.clear();
    GameData::Instance()->SaveAllPlayerName.clear();
}

std::string GameMgr::RandomPlayerName(int language) {
    // The table holds the English names first and the Chinese ones after them, so the two ranges
    // meet at kEnglishCount. Draws are independent, so two cars can get the same name.
    int r = language == 0 ? engine::Random::Range(Table_random_name::kEnglishCount, Table_random_name::kCount)
                          : engine::Random::Range(0, Table_random_name::kEnglishCount);
    const char* name = Table_random_name::Content(Table_random_name::kFirstKey + r);
    // A null row is turned into an empty string here, because constructing a std::string from null
    // is undefined.
    return name ? name : std::string();
}

void GameMgr::NameCars(int n, int language) {
    auto& names = GameData::Instance()->SaveAllPlayerName;
    for (int i = 0; i < n; ++i) {
        AccountData::allPlayerPaiMing.push_back(i);
        names.push_back(i == 0 ? AccountData::nickName : RandomPlayerName(language));
    }
}

int GameMgr::BoxKindFor(bool isWin, int finalRank) {
    // A win decides alone, before the place is looked at. Without a win, place 2 gives silver,
    // place 3 bronze and place 4 nothing.
    if (isWin) return 0;
    if (finalRank == 2) return 1;
    if (finalRank == 3) return 2;
    return -1;
}

int GameMgr::StoreWonBox(int kind) {
    std::string state = engine::PlayerPrefs::GetString(K::boxState, AccountData::hallBoxState);
    if (!ValidBoxState(state)) {
        engine::Log::Warn("boxState \"", state, "\" is not four slots; read as empty");
        state = "0_0_0_0";
    }
    // Separators never equal '0', so only slot digits can match, and half the index is the slot
    // number. From "1_0_0_0" the match is at index 2, which is slot 1, and "1_1_0_0" is saved. The
    // kind goes under its own key, because the digit only marks the slot as taken.
    for (size_t i = 0; i < state.size(); ++i) {
        if (state[i] != '0') continue;
        AccountData::playEndGetBoxAnim = true;
        state[i] = '1';
        int slot = int(i / 2);
        AccountData::curGetBoxPos = slot;
        AccountData::hallBoxState = state;
        engine::PlayerPrefs::SetString(K::boxState, state);
        engine::PlayerPrefs::SetInt(K::hallBoxType + std::to_string(slot), kind);
        return slot;
    }
    return -1;
}

// The order matters: the place decides the box kind, and storing the box decides whether another
// way of getting it is set up. The trace is written while the result is complete, and CarList is
// emptied only after its cars are destroyed.
void GameMgr::GameOver() {
    AccountData::SetFailCount(gameData->IsWin ? 0 : 1);
    gameData->IsStart = false;
    // Without a fixed place, the player ranks behind the cars still listed: two left means place
    // 3, hence a bronze box.
    if (!gameData->rankFixed) gameData->FinalRank = int(gameData->CarList.size()) + 1;
    int kind = BoxKindFor(gameData->IsWin, gameData->FinalRank);
    int slot = -1;
    if (kind >= 0) {
        slot = StoreWonBox(kind);
        // The flag is still false only when all slots were taken. The box is then recorded in
        // otherBoxGet, together with the ad placement for opening it, instead of in a slot.
        if (!AccountData::playEndGetBoxAnim) {
            AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_OpenBox, PlatformType::None);
            AccountData::otherBoxGet = gameData->IsWin ? OtherBoxGet::JinBox : (gameData->FinalRank == 2 ? OtherBoxGet::YinBox : OtherBoxGet::TongBox);
        }
    }
    engine::Log::Debug("宝箱状态：", engine::PlayerPrefs::GetString(K::boxState, AccountData::hallBoxState));
    gameData->Stronger = false;
    // The slot field reads "-" when no box was won and "full" when one was won but had no room.
    engine::Trace::Emit("match", std::string("end win=") + (gameData->IsWin ? "1" : "0") + " place=" + std::to_string(gameData->FinalRank) +
                                     " kills=" + std::to_string(gameData->KillNumber) + " box=" + BoxName(kind) +
                                     " slot=" + (kind < 0 ? std::string("-") : slot < 0 ? std::string("full") : std::to_string(slot)));
    MapMgr::Instance()->GameOver();
    if (player) engine::Object::Destroy(player.get());
    for (auto& car : gameData->CarList)
        if (car) engine::Object::Destroy(car->gameObject());
    SceneMgr::Instance()->ChangeScene("GameOverScene", nullptr);
    UIMgr::Instance()->CloseUI("BattlePanel");
    UIMgr::Instance()->OpenUI("EndPanel", false, false);
    gameData->CarList.clear();
    LimitedTimeBoxData::Instance()->LimitedTimeBox_finishGame();
}
