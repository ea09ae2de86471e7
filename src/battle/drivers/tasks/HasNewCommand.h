#pragma once
// Pops the waiting command: Success when one waited. The tree's aborts may ask it again in the
// same tick it just answered; it then keeps that answer rather than pop a second time.
#include <memory>

#include "battle/drivers/CommandArgBD.h"
#include "engine/bt/Task.h"

class Enemy;

namespace AI {

class HasNewCommand : public engine::bt::Conditional {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override;

    std::shared_ptr<CommandArgBD> patrolCommandArg;

private:
    Enemy* entity_ = nullptr;
    int answeredTick_ = -1;
    bool answer_ = false;
};

}  // namespace AI
