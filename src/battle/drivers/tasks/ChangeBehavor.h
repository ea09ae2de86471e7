#pragma once
// Pops the waiting command (or patrols when none waits); always Success.
#include <memory>

#include "battle/drivers/BaseAction.h"

namespace AI {

class ChangeBehavor : public BaseAction {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override {
        Pop(data(), patrolCommandArg);
        return engine::bt::TaskStatus::Success;
    }
    std::shared_ptr<CommandArgBD> patrolCommandArg;
};

}  // namespace AI
