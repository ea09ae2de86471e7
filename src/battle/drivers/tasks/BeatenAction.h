#pragma once
// The reaction to a ram: 0.3 s still, then the car's body is stopped and driving resumes.
#include "battle/drivers/BaseAction.h"

namespace AI {

class BeatenAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
    float tickCount = 0;
};

}  // namespace AI
