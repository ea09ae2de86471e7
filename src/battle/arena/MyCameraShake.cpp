/*
 * Being enabled is what starts a shake: OnEnable loads the timers, Update draws random viewport
 * offsets until the time is up, and OnDisable restores the full viewport however the shake ended.
 */
#include "battle/arena/MyCameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void MyCameraShake::OnEnable() {
    isshakeCamera = true;
    selfCamera = GetComponent<engine::Camera>();
    fps = shakeFps;
    shakeTime = setShakeTime;
    // Already longer than one interval at 45 fps (0.022 s), so the first Update moves the picture.
    frameTime = 0.03f;
    shakeDelta = 0.005f;
}

void MyCameraShake::Update() {
    if (!isshakeCamera) return;
    if (shakeTime > 0) {
        shakeTime -= engine::Time::deltaTime();
        if (shakeTime <= 0) {
            SetEnabled(false);
            return;
        }
        frameTime += engine::Time::deltaTime();
        if (frameTime > 1.0f / fps) {
            frameTime = 0;
            if (selfCamera) {
                float r1 = engine::Random::Range(0.0f, 1.0f), r2 = engine::Random::Range(0.0f, 1.0f);
                // With level 3 and delta 0.005 each offset lies between -0.005 and 0.01.
                selfCamera->rect = {shakeDelta * (shakeLevel * r1 - 1), shakeDelta * (shakeLevel * r2 - 1), 1, 1};
            }
        }
    }
}

void MyCameraShake::OnDisable() {
    if (selfCamera) selfCamera->rect = {0, 0, 1, 1};
    isshakeCamera = false;
}
