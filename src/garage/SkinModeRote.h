#pragma once
// Turns the car screen's preview about its own vertical axis while it is shown, and puts it back
// as it was when hidden.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

class SkinModeRote : public engine::MonoBehaviour {
public:
    float turnSpeed = 100;  // degrees per second

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Quaternion quaternionInit = engine::Quaternion::identity();
};
