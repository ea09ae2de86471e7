#pragma once
// A scale pulse between scaleInit and scaleTarget, for as long as the object is shown.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class SettingScaleAnim : public engine::Component {
public:
    float durationTime = 1;
    float scaleInit = 1;
    float scaleTarget = 1.2f;
    engine::TweenHandle scaleAnim;

    void OnEnable() override;
    void OnDisable() override;
};
