#pragma once
// The edge test: Success while fleeing; otherwise a car with a probe point off the map pushes
// a flee and succeeds, and a car inside fails.
#include "engine/bt/Task.h"

class Enemy;

namespace AI {

class IsInEdge : public engine::bt::Conditional {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    Enemy* entity_ = nullptr;
};

}  // namespace AI
