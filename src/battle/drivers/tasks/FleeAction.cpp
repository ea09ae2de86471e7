/*
 * Picks a random point on the map near the car and drives there. OnStart fixes the point, the
 * heading and the distance; OnUpdate ends with Failure on arrival, once that distance is covered,
 * or after a jump to the point when time runs out.
 */
#include "battle/drivers/tasks/FleeAction.h"

#include "battle/arena/MapMgr.h"
#include "battle/cars/Enemy.h"
#include "battle/drivers/DriverRandom.h"
#include "data/profile/GameConst.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::bt::TaskStatus;
using engine::Vector3;

namespace AI {

void FleeAction::OnStart() {
    if (!entity) return;
    Mark(COMMANDTYPE::FLEE);
    float r = rng().Range(1.5f, 3.0f);
    Vector3 pos = entity->transform()->position();
    outEdgePos.clear();
    for (const Vector3& d : GameConst::EightDirector) {
        Vector3 p = pos + d * r;
        if (MapMgr::Instance()->CheckPointIsInMap(p, entity->transform())) outEdgePos.push_back(p);
    }
    endPos = outEdgePos.empty() ? pos : outEdgePos[size_t(rng().Range(0, int(outEdgePos.size())))];
    control().TargetAngleY = HeadingTo(endPos);
    startPos = pos;
    distance = Vector3::Distance(startPos, endPos);
    tickCount = 0;
}

TaskStatus FleeAction::OnUpdate() {
    if (!entity || IsHitTime() || NavOn()) return TaskStatus::Failure;
    Vector3 pos = entity->transform()->position();
    // The goal follows the car's height, so the jump below changes only x and z.
    endPos.y = pos.y;
    tickCount += engine::Time::deltaTime();
    if (tickCount > 2) {
        entity->transform()->SetPosition(endPos);
        return TaskStatus::Failure;
    }
    if (Arrived(endPos)) return TaskStatus::Failure;
    // Read before the step, which may finish the turn. The distance test waits until a tick that
    // began on the right heading.
    bool turning = data().CurAngleY != control().TargetAngleY;
    DriveStep();
    if (turning) return TaskStatus::Running;
    return Vector3::Distance(startPos, entity->transform()->position()) > distance ? TaskStatus::Failure : TaskStatus::Running;
}

}  // namespace AI
