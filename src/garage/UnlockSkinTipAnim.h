#pragma once
// A hint that pulses between two scales for as long as it is shown, and rests at the first when
// hidden.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class UnlockSkinTipAnim : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> obj;  // the pulsing object (this one when unset)
    float initScale = 1;
    float targetScale = 1.1f;
    engine::TweenHandle tweenerAnim;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* Target();
};
