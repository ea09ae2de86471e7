#pragma once
// The decision: attack the nearest car within 50, or pick up the nearest block or pixel block,
// each by its chance; never anything on the ring about to sink.
#include <memory>

#include "battle/drivers/BaseAction.h"
#include "battle/drivers/FindTargetData.h"

namespace AI {

class ThinkAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

    std::shared_ptr<CommandArgBD> curCommand;
    FindTargetData attackTarget, pickUpTarget;

private:
    void FindCar();
    void FindPickUp();
    bool AttackTest();
    bool PickUpTest();
};

}  // namespace AI
