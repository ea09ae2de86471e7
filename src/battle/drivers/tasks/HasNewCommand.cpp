/*
 * Takes the car's next command through BaseAction::Pop and reports whether one was there, while
 * OnLook reads only the count and leaves the commands as they are.
 */
#include "battle/drivers/tasks/HasNewCommand.h"

#include "battle/cars/Enemy.h"
#include "battle/drivers/BaseAction.h"

namespace AI {

void HasNewCommand::OnAwake() {
    entity_ = GetComponent<Enemy>();
    patrolCommandArg = std::make_shared<CommandArgBD>();
    patrolCommandArg->CommandType = COMMANDTYPE::PATROL;
}

engine::bt::TaskStatus HasNewCommand::OnUpdate() {
    if (!entity_ || !entity_->data) return engine::bt::TaskStatus::Failure;
    // The fallback patrol command is made once in OnAwake and passed again on later runs.
    return BaseAction::Pop(*entity_->data, patrolCommandArg) ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
}

engine::bt::TaskStatus HasNewCommand::OnLook() {
    bool waits = entity_ && entity_->data && entity_->data->GetCommandCount() > 0;
    return waits ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
}

}  // namespace AI
