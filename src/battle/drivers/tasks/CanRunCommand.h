#pragma once
// Success when the current command is of the task's kind (set in the tree file by name).
#include "battle/cars/CommandArgBD.h"
#include "engine/bt/Task.h"

class Enemy;

namespace AI {

class CanRunCommand : public engine::bt::Conditional {
public:
    CanRunCommand();
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override;
    int commandType = int(COMMANDTYPE::NONE);

private:
    Enemy* entity_ = nullptr;
};

}  // namespace AI
