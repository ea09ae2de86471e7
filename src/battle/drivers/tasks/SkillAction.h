#pragma once
// The prop commands' actions (nothing pushes those commands) and the empty move.
#include <memory>

#include "battle/drivers/BaseAction.h"

namespace AI {

class SkillAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Running; }
    std::shared_ptr<CommandArgBD> curCommand;
};

class SkillBeatenAction : public SkillAction {};

class MoveAction : public engine::bt::Action {};

}  // namespace AI
