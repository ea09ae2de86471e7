#pragma once
// The per-match state, shared by the match, the lobby and the result screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/Singleton.h"

class GameData : public FrameWork::Singleton<GameData> {
public:
    bool IsStart = false;
    bool IsWin = false;
    int FinalRank = 0;
    int KillNumber = 0;
    int PlayerNum = 0;
    bool Stronger = false;
    float RetainTime = 0;

    // Spawn positions of the loaded arena; their count is the number of cars in the match.
    std::vector<engine::Vector3> PosList;
    // Display names by car index: 0 is the player's nickname, the others drawn at the match start.
    std::vector<std::string> SaveAllPlayerName;
    // Free-gold awards collected (loaded from the profile).
    int b = 0;
    static inline std::vector<int> allBoxIndex;
    // The counting hall box's time left, shared by the four slots (0:00 at program start).
    static inline int64_t boxTimeM = 0, boxTimeS = 0;
};
