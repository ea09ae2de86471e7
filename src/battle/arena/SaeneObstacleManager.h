#pragma once
// The arena's breakable blocks stay hidden through the camera's fly-in and grow into place, all
// at once, when it ends.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SaeneObstacleManager : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    std::vector<engine::Ref<engine::GameObject>> racetrackAllObstacles;
    bool startIs = false;
};
