#pragma once
// Patrol: drives on along its heading; on the ring about to sink its navigation agent takes it
// over the planks to the next ring's flee point, and keeps it until it is there.
#include "battle/drivers/BaseAction.h"

namespace AI {

class PatrolAction : public BaseAction {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

    // The flee point of the ring after `ring`; entry 0 from the last ring; the arena's centre
    // for a ring the map does not know or a list without that entry.
    static engine::Vector3 NextFleePoint(int ring);

    engine::Vector3 desPos;
    bool headForGoal = false;  // no way known to the agent: straight at the goal
};

}  // namespace AI
