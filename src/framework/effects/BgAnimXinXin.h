/*
 * Keeps the stars of a drifting background with their paths and tweens. Star i uses the positions
 * numbered i + 1 and the tween numbered i: bgAnim[0] goes with bgAnimInitPos1 and bgAnim_0.
 */
#pragma once
// Four background stars drifting across the screen over a minute, endlessly.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

class BgAnimXinXin : public engine::Component {
public:
    std::array<engine::Ref<engine::GameObject>, 4> bgAnim;
    engine::Vector3 bgAnimTargetPos1{750, 1334, 0}, bgAnimTargetPos2{0, 1334, 0}, bgAnimTargetPos3{750, 0, 0},
        bgAnimTargetPos4{0, 0, 0};
    engine::Vector3 bgAnimInitPos1, bgAnimInitPos2, bgAnimInitPos3, bgAnimInitPos4;
    engine::TweenHandle bgAnim_0, bgAnim_1, bgAnim_2, bgAnim_3;

    void OnEnable() override;
};
