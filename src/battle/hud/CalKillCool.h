#pragma once
// The cooldown sweep on the held prop's frame: it runs out over unLockTime seconds of match
// (draining, or filling when dir is false, then pulsing), and starts again when a kill or a star
// lands on the player's car.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine { class Image; }

class CalKillCool : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool GetKillResult() const { return currentTime >= unLockTime; }
    void ResetCurrentTime() { currentTime = 0; }

    engine::Ref<engine::Image> coolingImage;
    float unLockTime = 10;
    bool dir = true;
    float currentTime = 0;
    engine::TweenHandle tweener;
};
