/*
 * Sets the heading in OnStart and only drives on in OnUpdate, until the car arrives, is rammed, is
 * under navigation or the target is gone; each of these returns Failure.
 */
#include "battle/drivers/tasks/PickUpction.h"

#include "battle/cars/Enemy.h"
#include "engine/core/Transform.h"

using engine::bt::TaskStatus;

namespace AI {

void PickUpction::OnStart() {
    if (!entity) return;
    Mark(COMMANDTYPE::PICKUP);
    target = data().currentCommand ? data().currentCommand->Target : nullptr;
    if (target) control().TargetAngleY = HeadingTo(target->transform()->position());
}

TaskStatus PickUpction::OnUpdate() {
    if (!entity || IsHitTime() || NavOn() || !target || !target->activeInHierarchy()) return TaskStatus::Failure;
    if (Arrived(target->transform()->position())) return TaskStatus::Failure;
    DriveStep();
    return TaskStatus::Running;
}

}  // namespace AI
