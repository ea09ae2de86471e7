/*
 * Counts down the time a rammed car is held, then clears its hit flag and ends with Failure.
 */
#include "battle/drivers/tasks/BeatenAction.h"

#include "battle/cars/Enemy.h"
#include "data/profile/GameConst.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using engine::bt::TaskStatus;

namespace AI {

void BeatenAction::OnStart() {
    if (!entity) return;
    Mark(COMMANDTYPE::BEATEN);
    tickCount = GameConst::BeHitTime;
    entity->SetNavigation(false);
}

TaskStatus BeatenAction::OnUpdate() {
    if (!entity) return TaskStatus::Failure;
    tickCount -= engine::Time::deltaTime();
    // The time left must fall below zero, so a tick that lands on exactly zero still counts as
    // running.
    if (tickCount >= 0) return TaskStatus::Running;
    if (auto* rig = GetComponent<engine::Rigidbody>()) rig->SetVelocity({});
    entity->InHitTime = false;
    return TaskStatus::Failure;
}

}  // namespace AI
