#pragma once
// An image's colour pulsing between two colours, for as long as its object is shown.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class SettingColorAnim : public engine::Component {
public:
    engine::Ref<engine::Image> animImage;
    float durationTime = 1;
    engine::Color colorInit;
    engine::Color colorTarget;
    engine::TweenHandle colorAnim;

    void OnEnable() override;
    void OnDisable() override;
};
