#include "battle/drivers/tasks/PatrolAction.h"

#include <cmath>

#include "battle/arena/MapMgr.h"
#include "battle/cars/Enemy.h"
#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

using engine::bt::TaskStatus;
using engine::Vector3;

namespace AI {

Vector3 PatrolAction::NextFleePoint(int ring) {
    auto* map = MapMgr::Instance();
    int rings = int(map->allRacetracks.size());
    // A car not yet on a known ring (its index is still the unset value) goes to the centre.
    if (ring < 0 || ring >= rings) return Vector3::zero();
    int next = ring + 1 == rings ? 0 : ring + 1;
    return next < int(map->FleePoints.size()) ? map->FleePoints[size_t(next)] : Vector3::zero();
}

void PatrolAction::OnStart() {
    if (!entity) return;
    entity->InHitTime = false;
    desPos = NextFleePoint(entity->mapIndex);
    Mark(COMMANDTYPE::PATROL);
    headForGoal = false;
    auto* gd = GameData::Instance();
    auto* map = MapMgr::Instance();
    Vector3 pos = entity->transform()->position();
    if (map->CheckPointIsInMap(pos, entity->transform())) {
        if (gd->isFlicker && entity->mapIndex == map->DesCircle) {
            if (entity->bingDanIs) return;  // frozen: not handed to the agent
            // Off the ring that will sink, over the planks to the next ring's flee point. Where
            // the mesh knows no way, straight at it.
            headForGoal = !entity->NavigateTo(desPos);
            return;
        }
        // Still on the way: the agent keeps the car.
        Vector3 dest = entity->nav ? entity->nav->destination() : pos;
        if (NavOn() && (std::fabs(pos.x - dest.x) > 1 || std::fabs(pos.z - dest.z) > 1)) return;
    }
    entity->SetNavigation(false);
}

TaskStatus PatrolAction::OnUpdate() {
    if (!entity || IsHitTime()) return TaskStatus::Failure;
    if (NavOn()) return TaskStatus::Running;
    if (headForGoal) control().TargetAngleY = HeadingTo(desPos);
    DriveStep();
    return TaskStatus::Running;
}

}  // namespace AI
