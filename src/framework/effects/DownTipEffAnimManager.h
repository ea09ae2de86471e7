#pragma once
// A hint that moves from where it stands to targetPos and starts over, endlessly; whenever it
// pauses it goes back to initPos (a world position).
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

class DownTipEffAnimManager : public engine::Component {
public:
    engine::Vector2 initPos;    // world
    engine::Vector2 targetPos;  // local
    float time = 1;
    engine::TweenHandle tweener;

    void OnEnable() override;
    void OnDisable() override;

private:
    void BackToInit();
};
