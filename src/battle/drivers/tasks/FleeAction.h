#pragma once
// Flee from an edge: a short hop to a point on the map in one of eight directions, at most 2 s.
#include <vector>

#include "battle/drivers/BaseAction.h"

namespace AI {

class FleeAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

    std::vector<engine::Vector3> outEdgePos;
    engine::Vector3 endPos, startPos;
    float distance = 0;
    float tickCount = 0;
};

}  // namespace AI
