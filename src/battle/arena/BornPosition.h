#pragma once
// The scene's spawn points: when its object is created it hands copies of its lists to the match
// state (the match start consumes them) and the arena's z bounds to the profile.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class BornPosition : public engine::Behaviour {
public:
    void Awake() override;

    std::vector<engine::Vector3> postion;       // spawn points
    std::vector<engine::Vector3> initLookAt;    // Euler rotation of a computer car at each point
    std::vector<engine::Vector3> PlayerBornPos;
    float yPosUpZ = 0, yPosDownZ = 0;
};
