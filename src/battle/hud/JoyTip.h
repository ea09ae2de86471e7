#pragma once
// A hint on the joystick: a dot circling at radius 97 at half a radian per second.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class JoyTip : public engine::Behaviour {
public:
    void Start() override { Reset(); }
    void OnEnable() override { Reset(); }
    void Update() override;

    engine::Ref<engine::GameObject> backGround;
    engine::Ref<engine::GameObject> center;
    float r = 97, w = 0, speed = 0.5f, x = 0, y = 0;

private:
    void Reset();
};
