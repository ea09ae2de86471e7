#pragma once
// The match manager: prepares a match on the loaded arena (rings, the player's car and the
// computer cars on the spawn points), runs the match clock, the once-a-second game-over check and
// the sinking rings, and two seconds after the end records the outcome, stores a won box in the
// hall's slots and hands over to the result scene.
#include <string>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/GameObject.h"
#include "base/Singleton.h"

namespace engine { class Template; }

class GameMgr : public FrameWork::Singleton<GameMgr> {
public:
    GameMgr();
    void StartGame();
    void Update();
    void InitData();
    void InitCar();
    void CheckGameOver();
    void GameOver();

    // The per-match state the hall's Play resets before it loads a map.
    static void ResetForMatchStart();
    // Once the map is loaded: the ranking slots and the display names of its n cars, index 0 the
    // player's nickname, the others random opponent names in the language (0 Chinese, else English).
    static void NameCars(int n, int language);
    // A random opponent name; empty when the drawn row is missing.
    static std::string RandomPlayerName(int language);
    // The box kind won for a result (0 gold, 1 silver, 2 bronze; -1 none).
    static int BoxKindFor(bool isWin, int finalRank);
    // Puts a box of that kind into the first free hall slot of the stored "boxState"; the slot,
    // or -1 when every slot is taken. Anything but four digits 0-3 joined by "_" counts as four
    // empty slots.
    static int StoreWonBox(int kind);

    const engine::Template* playerPerfab = nullptr;
    engine::Ref<engine::GameObject> player;
    const engine::Template* enemyPrefab = nullptr;
    float tickCountOneSecond = 0;
    GameData* gameData = nullptr;
    int curUpdateMapIndex = 0;
    bool overIs = false;
    float overTime = 0;
    // The map scene of the match in progress (for the trace).
    std::string mapName;
};
