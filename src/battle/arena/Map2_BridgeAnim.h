#pragma once
// A plank that slides back and forth along one axis once play starts, or a piece (its warning
// overlay) that follows such a plank.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Map2_BridgeAnim : public engine::Behaviour {
public:
    void OnEnable() override { startPlay = false; }
    void Update() override;

    bool dirX = false, dirY = false, dirZ = false;
    float targetPos = 0;  // the local coordinate to move to
    engine::Ref<engine::GameObject> bridge;
    float targetPoxX = 0, targetPoxY = 0, targetPoxZ = 0;
    bool startPlay = false;
    float posY = 0;
};
