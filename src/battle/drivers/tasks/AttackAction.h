#pragma once
// Chase the command's target car, aiming anew every tick, until it is reached or gone.
#include "battle/drivers/BaseAction.h"
#include "engine/core/GameObject.h"

namespace AI {

class AttackAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
    engine::Ref<engine::GameObject> target;
};

}  // namespace AI
