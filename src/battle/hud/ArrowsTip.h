#pragma once
// A bobbing arrow: faces the camera and moves half a unit up and down (or sideways) for ever.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class ArrowsTip : public engine::Behaviour {
public:
    void Start() override;

    int curDirection = 0;  // 0 up and down, 1 sideways
    bool isLookCamera = true;
    bool isPlayerAnim = true;
    engine::Vector3 orginPos;
};
