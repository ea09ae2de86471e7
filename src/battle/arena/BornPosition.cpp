#include "battle/arena/BornPosition.h"

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"

void BornPosition::Awake() {
    auto* gd = GameData::Instance();
    // Copies: the match start removes points as it uses them, and this object goes with its scene.
    gd->PosList = postion;
    gd->InitCarLookAt = initLookAt;
    gd->PlayerPos = PlayerBornPos;
    AccountData::yPosUpZ = yPosUpZ;
    AccountData::yPosDownZ = yPosDownZ;
}
