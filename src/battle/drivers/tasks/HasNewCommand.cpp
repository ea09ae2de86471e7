#include "battle/drivers/tasks/HasNewCommand.h"

#include "battle/cars/Enemy.h"
#include "battle/drivers/BaseAction.h"
#include "engine/bt/BehaviorTree.h"

namespace AI {

void HasNewCommand::OnAwake() {
    entity_ = GetComponent<Enemy>();
    patrolCommandArg = std::make_shared<CommandArgBD>();
    patrolCommandArg->CommandType = COMMANDTYPE::PATROL;
}

engine::bt::TaskStatus HasNewCommand::OnUpdate() {
    if (!entity_ || !entity_->data) return engine::bt::TaskStatus::Failure;
    int tick = owner() ? owner()->ticks() : -1;
    if (tick != answeredTick_ || !answer_) {
        answer_ = BaseAction::Pop(*entity_->data, patrolCommandArg);
        answeredTick_ = tick;
    }
    return answer_ ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
}

}  // namespace AI
