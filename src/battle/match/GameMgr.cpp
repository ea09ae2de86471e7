#include "battle/match/GameMgr.h"

#include <algorithm>

#include "engine/core/Time.h"

GameMgr::GameMgr() : gameData(GameData::Instance()) {}

void GameMgr::Update() {
    if (gameData && gameData->IsStart) {
        float dt = engine::Time::deltaTime();
        gameData->RetainTime = std::max(0.0f, gameData->RetainTime - dt);
        checkTimer_ += dt;
        if (checkTimer_ > 1.0f) {
            checkTimer_ = 0;
            CheckGameOver();
        }
    }
    if (gameOverFlag) {
        gameOverTimer_ += engine::Time::deltaTime();
        if (gameOverTimer_ > 2.0f) {
            gameOverTimer_ = 0;
            gameOverFlag = false;
            GameOver();
        }
    }
}

// The match itself arrives with the battle; until then no match runs and nothing ends.
void GameMgr::CheckGameOver() {}
void GameMgr::GameOver() {}
