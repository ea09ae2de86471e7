/*
 * Ends an effect on a timer that Arm restarts, clearing the car's killIsCreat before the object
 * returns to the pool.
 */
#include "battle/props/SkillEffectDestory.h"

#include "battle/cars/Actor.h"
#include "framework/flow/PoolMgr.h"

void SkillEffectDestory::Arm() {
    CancelInvoke();
    Invoke("HideSelf", time, [this] { HideSelf(); });
}

void SkillEffectDestory::HideSelf() {
    if (actor) actor->killIsCreat = false;
    actor.reset();
    FrameWork::PoolMgr::Instance()->ReuseGameObject(gameObject());
}
