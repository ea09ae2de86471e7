#pragma once
// A shield's lifetime on its car: ends after `time` seconds and frees the car's prop slot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Actor;

class SkillEffectDestory : public engine::Behaviour {
public:
    void OnDisable() override { CancelInvoke(); }
    // Schedules the end; called by the release after actor and time are set.
    void Arm();
    void HideSelf();

    float time = 3;
    engine::Ref<Actor> actor;
};
