/*
 * Takes its target once from the command current at the start, then steers and drives each tick; a
 * ram, a lost target and arrival all end it with Failure, never with Success.
 */
#include "battle/drivers/tasks/AttackAction.h"

#include "battle/cars/Enemy.h"
#include "engine/core/Transform.h"

using engine::bt::TaskStatus;

namespace AI {

void AttackAction::OnStart() {
    if (!entity) return;
    Mark(COMMANDTYPE::ATTACK);
    target = data().currentCommand ? data().currentCommand->Target : nullptr;
}

TaskStatus AttackAction::OnUpdate() {
    if (!entity || IsHitTime() || !target || !target->activeInHierarchy()) return TaskStatus::Failure;
    engine::Vector3 at = target->transform()->position();
    if (Arrived(at)) return TaskStatus::Failure;
    control().TargetAngleY = HeadingTo(at);
    DriveStep();
    return TaskStatus::Running;
}

}  // namespace AI
