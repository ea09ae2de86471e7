#pragma once
// A spinner: turns about its own vertical axis (rotateDir 1) or its own z axis (2).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class MyRote : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    float turnSpeed = 100;  // degrees per second
    int rotateDir = 2;
    bool angleInit = false;
    engine::Vector3 vector3;
};
