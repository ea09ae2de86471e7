#pragma once
// Pops the waiting command: Success when one waited. The tree's abort checks only look whether
// one waits, so a command is taken by the run of this task alone and never lost to a check.
#include <memory>

#include "battle/cars/CommandArgBD.h"
#include "engine/bt/Task.h"

class Enemy;

namespace AI {

class HasNewCommand : public engine::bt::Conditional {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override;
    bool TakesWhatItTests() const override { return true; }
    engine::bt::TaskStatus OnLook() override;

    std::shared_ptr<CommandArgBD> patrolCommandArg;

private:
    Enemy* entity_ = nullptr;
};

}  // namespace AI
