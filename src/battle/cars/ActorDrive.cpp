#include "battle/cars/Actor.h"

#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "battle/core/BattlePhysics.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

void Actor::ChangeRotate(const Vector3& vec) {
    Vector3 dir = Vector3::right() * vec.x + Vector3::forward() * vec.y;
    // A still handle gives no direction: the car keeps its heading.
    if (dir.sqrMagnitude() < 1e-8f) return;
    transform()->SetForward(dir.normalized());
}

void Actor::Steer(const Vector3& vec) {
    control.heading = vec;
    // A car that is not driving (before the first drag, after a win) keeps its heading.
    if (isActiveAndEnabled()) ChangeRotate(vec);
}

void Actor::PlayerDriveStep(float& tickCount) {
    if (GameData::Instance()->IsStart && tickCount < 0) {
        InHitTime = false;
        UpdatePosition(1);
    }
    tickCount -= engine::Time::deltaTime();
    if (heldProps.playerStep) heldProps.playerStep(*this);
    if (control.startCutDownSpeed) {
        CancelInvoke("StartAddUpSpeed");
        control.startCutDownSpeed = false;
        InvokeRepeating("StartCutDownSpeed", 0, 1, [this] { StartCutDownSpeed(); });
    }
    if (control.startAddUpSpeed) {
        CancelInvoke("StartCutDownSpeed");
        control.startAddUpSpeed = false;
        InvokeRepeating("StartAddUpSpeed", 0, 1, [this] { StartAddUpSpeed(); });
    }
}

void Actor::Update() {
    if (!gameObject()->CompareTag("Car") || IsPlayerCarByName()) return;
    if (heldProps.computerStep) heldProps.computerStep(*this);
    // A missile hit stops the car's driving for a moment.
    if (daodanIsAttack) {
        daodanIsAttack = false;
        daoDanHitTime = true;
        CancelInvoke("UpdateDaoDanHitTime");
        Invoke("UpdateDaoDanHitTime", GameConst::danDaoTime, [this] { UpdateDaoDanHitTime(); });
    }
    // Frozen while an ice bomb's freeze sits active on the car.
    engine::GameObject* freeze = gameObject()->FindChild("bingdan_hit");
    bingDanIs = freeze && freeze->activeSelf();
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
