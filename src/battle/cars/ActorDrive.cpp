#include "battle/cars/Actor.h"

#include "battle/match/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/props/PropKind.h"
#include "data/profile/AccountData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

void Actor::PlayerDriveStep(float& tickCount) {
    if (GameData::Instance()->IsStart && tickCount < 0) {
        InHitTime = false;
        UpdatePosition(1);
    }
    tickCount -= engine::Time::deltaTime();
    auto groundBelow = [this](engine::Transform* from) {
        return from && BattlePhysics::Raycast(from->position(), Vector3::down(), 5, wallLayer);
    };
    if ((curKillIndex == PropKind::OilDrum || curKillIndex == PropKind::Smoke) && hitInfoPoint_0)
        AccountData::killIsCanCreat = groundBelow(hitInfoPoint_0.get());
    if (curKillIndex == PropKind::Mine && hitInfoPointDL) AccountData::killIsCanCreat = groundBelow(hitInfoPointDL.get());
    if (startCutDownSpeed) {
        CancelInvoke("StartAddUpSpeed");
        startCutDownSpeed = false;
        InvokeRepeating("StartCutDownSpeed", 0, 1, [this] { StartCutDownSpeed(); });
    }
    if (startAddUpSpeed) {
        CancelInvoke("StartCutDownSpeed");
        startAddUpSpeed = false;
        InvokeRepeating("StartAddUpSpeed", 0, 1, [this] { StartAddUpSpeed(); });
    }
}

void Actor::StartAddUpSpeed() {
    playerCarCurSpeed += 3;
    if (playerCarCurSpeed >= data->Speed) {
        playerCarCurSpeed = data->Speed;
        CancelInvoke("StartAddUpSpeed");
    }
}

void Actor::StartCutDownSpeed() {
    if (playerCarCurSpeed > 0) playerCarCurSpeed -= 3;
    if (playerCarCurSpeed <= 0) {
        playerCarCurSpeed = 0;
        CancelInvoke("StartCutDownSpeed");
    }
}
