#pragma once
// A short shake of the match camera: while switched on it jitters the camera's viewport for
// half a second, then switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Camera; }

class MyCameraShake : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    float shakeLevel = 3;
    float setShakeTime = 0.5f;
    float shakeFps = 45;
    bool isshakeCamera = false;
    float fps = 0, shakeTime = 0, frameTime = 0;
    float shakeDelta = 0.005f;
    engine::Ref<engine::Camera> selfCamera;
};
