#pragma once
// The match manager: its per-frame tick runs the match clock, the once-a-second game-over check
// and, after a game over, the hand-over to the result.
#include "battle/match/GameData.h"
#include "framework/Singleton.h"

class GameMgr : public FrameWork::Singleton<GameMgr> {
public:
    GameMgr();
    void Update();
    void GameOver();
    void CheckGameOver();

    GameData* gameData = nullptr;
    bool gameOverFlag = false;

private:
    float checkTimer_ = 0;
    float gameOverTimer_ = 0;
};
