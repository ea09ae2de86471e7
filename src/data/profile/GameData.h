#pragma once
// The per-match state, shared by the match, the lobby and the result screen. One instance for
// the whole run; InitData resets the per-match fields at each match start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "base/Singleton.h"

namespace engine { class GameObject; }
class Actor;
class Obstacle;
class Prop;
class PickUpItem;

class GameData : public FrameWork::Singleton<GameData> {
public:
    GameData() {
        CarList.reserve(10);
        ObstacleList.reserve(20);
        PropList.reserve(10);
        PickUpItemList.reserve(30);
    }

    bool IsWin = false;
    int FinalRank = 0;
    int KillNumber = 0;
    bool Stronger = false;
    float RetainTime = 0;
    bool isFlicker = false;
    bool isTip = false;
    // Free-gold awards collected (loaded from the profile; the battle does not use it).
    int b = 0;
    int PlayerNum = 0;
    bool IsStart = false;
    int Index = 0;

    // The cars in play. Every car joins on creation and leaves on destruction.
    std::vector<engine::Ref<Actor>> CarList;
    std::vector<engine::Ref<Obstacle>> ObstacleList;
    std::vector<engine::Ref<Prop>> PropList;
    std::vector<engine::Ref<PickUpItem>> PickUpItemList;
    // Display names by car index: 0 is the player's nickname.
    std::vector<std::string> SaveAllPlayerName;
    // The loaded arena's spawn points (their count is the number of cars), copied from the
    // scene's BornPosition; consumed by the match start.
    std::vector<engine::Vector3> PosList;
    std::vector<engine::Vector3> PlayerPos;
    std::vector<engine::Vector3> InitCarLookAt;
    std::vector<engine::Ref<engine::GameObject>> saveAllEnemy;

    // Set once the finishing place is known (a win, or the player's knock-out); later falls
    // change nothing.
    bool rankFixed = false;

    static inline int64_t boxTimeM = 0;
    static inline int64_t boxTimeS = 0;
    static inline std::vector<int> allBoxIndex;

    // The player's car is gone with `listed` cars in the list (itself included): the finishing
    // place, unless it is already known (out while alone, it is the last car standing all the same).
    void PlayerCarLost(int listed) {
        if (rankFixed || !IsStart) return;
        rankFixed = true;
        if (listed <= 1) IsWin = true;
        FinalRank = listed <= 1 ? 1 : listed;
    }

    void Clear() {
        ObstacleList.clear();
        CarList.clear();
        PickUpItemList.clear();
        SaveAllPlayerName.clear();
        saveAllEnemy.clear();
    }
};
