/*
 * Keeps the command current at the start, or null without a car.
 */
#include "battle/drivers/tasks/SkillAction.h"

#include "battle/cars/CarData.h"

namespace AI {

void SkillAction::OnStart() { curCommand = entity ? data().currentCommand : nullptr; }

}  // namespace AI
