/*
 * Compares the kind of the car's current command with the task's own, without taking the command.
 */
#include "battle/drivers/tasks/CanRunCommand.h"

#include "battle/cars/Enemy.h"

namespace AI {

CanRunCommand::CanRunCommand() {
    // The names must stand in the order of the enum's values, because OnUpdate compares plain
    // numbers.
    Parameter("commandType", commandType, {"NONE", "PATROL", "FLEE", "ATTACK", "PICKUP", "BEATEN", "SKILL", "SKILLBENTEN"});
}

void CanRunCommand::OnAwake() { entity_ = GetComponent<Enemy>(); }

engine::bt::TaskStatus CanRunCommand::OnUpdate() {
    auto cmd = entity_ && entity_->data ? entity_->data->currentCommand : nullptr;
    bool same = cmd && int(cmd->CommandType) == commandType;
    return same ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
}

}  // namespace AI
