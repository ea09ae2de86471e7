#pragma once
// Drive to the command's pick-up target, aimed once at the start.
#include "battle/drivers/BaseAction.h"
#include "engine/core/GameObject.h"

namespace AI {

class PickUpction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
    engine::Ref<engine::GameObject> target;
};

}  // namespace AI
