#pragma once
// Steps an image through a sprite sequence, then shows a bobbing hand that points the player on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class UpdateSprite : public engine::Component {
public:
    engine::Ref<engine::GameObject> hand;
    float endValueY = -70;
    engine::Ref<engine::Image> currentImage;
    std::vector<std::string> allSprites;  // sprite paths; an empty entry is an empty slot
    float speedDis = 0.1f;
    int curIndex = 0;
    engine::TweenHandle tweenerHand;

    void Awake() override;
    void OnEnable() override;
    // The steps of a hidden sequence end with it, so a new showing runs one series only.
    void OnDisable() override;
    void SettingCurrentSprite();
};
