/*
 * Makes one patrol command on waking, which later runs hand to Pop.
 */
#include "battle/drivers/tasks/ChangeBehavor.h"

namespace AI {

void ChangeBehavor::OnAwake() {
    BaseAction::OnAwake();
    patrolCommandArg = std::make_shared<CommandArgBD>();
    patrolCommandArg->CommandType = COMMANDTYPE::PATROL;
}

}  // namespace AI
