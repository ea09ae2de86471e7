/*
 * Turns a failed edge probe into a flee command for the car.
 */
#include "battle/drivers/tasks/IsInEdge.h"

#include "battle/arena/MapMgr.h"
#include "battle/cars/Enemy.h"
#include "battle/drivers/BaseAction.h"

namespace AI {

void IsInEdge::OnAwake() { entity_ = GetComponent<Enemy>(); }

engine::bt::TaskStatus IsInEdge::OnUpdate() {
    using engine::bt::TaskStatus;
    if (!entity_ || !entity_->data) return TaskStatus::Failure;
    // Tested before the probe, so a car that is already fleeing does not push another flee while
    // it is still over the edge.
    if (entity_->data->curBehavior == int(COMMANDTYPE::FLEE)) return TaskStatus::Success;
    if (!MapMgr::Instance()->CheckCarInEdge(entity_->GetCheckEdgePoints(engine::Vector3::zero()), entity_->transform())) return TaskStatus::Failure;
    BaseAction::Push(*entity_->data, COMMANDTYPE::FLEE);
    return TaskStatus::Success;
}

}  // namespace AI
