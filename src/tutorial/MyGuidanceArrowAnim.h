#pragma once
// Bobs its arrow up and down while shown and hides itself 2 s after each showing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class MyGuidanceArrowAnim : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::GameObject> arrowIcon;
    float initPosY = 0;
    float targetPosY = 24;
    engine::TweenHandle arrowIconAnim;
};
