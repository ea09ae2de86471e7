/*
 * Ends a freeze after showTime seconds: Arm starts the timer, RecoverMove switches the driver back
 * on and hands the object to the pool, and OnDisable wipes the state for the next use.
 */
#include "battle/props/Bingdan_hitManager.h"

#include "battle/cars/Actor.h"
#include "battle/drivers/DriverSwitch.h"
#include "framework/flow/PoolMgr.h"

void Bingdan_hitManager::OnDisable() {
    CancelInvoke();
    actor.reset();
    actorSelf.reset();
    showTime = kDefaultTime;
}

void Bingdan_hitManager::Arm() {
    // Arming again restarts the countdown instead of adding a second end.
    CancelInvoke();
    Invoke("RecoverMove", showTime, [this] { RecoverMove(); });
}

void Bingdan_hitManager::RecoverMove() {
    if (actor) {
        if (Actor::IsPlayerCarObject(actor->gameObject())) DriverSwitch::SetDriver(actor->gameObject(), true);
        else DriverSwitch::SetTrees(actor->gameObject(), true);
    }
    FrameWork::PoolMgr::Instance()->ReuseGameObject(gameObject());
}
