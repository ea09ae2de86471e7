/*
 * Starts or resumes four endless star drifts each time the object is enabled. The local arrays
 * line up the separately named start, target and tween fields, so one loop index serves a star
 * throughout.
 */
#include "framework/effects/BgAnimXinXin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void BgAnimXinXin::OnEnable() {
    std::array<engine::Vector3*, 4> init{&bgAnimInitPos1, &bgAnimInitPos2, &bgAnimInitPos3, &bgAnimInitPos4};
    std::array<engine::Vector3, 4> target{bgAnimTargetPos1, bgAnimTargetPos2, bgAnimTargetPos3, bgAnimTargetPos4};
    std::array<engine::TweenHandle*, 4> tweens{&bgAnim_0, &bgAnim_1, &bgAnim_2, &bgAnim_3};
    // A zero first start means that none are recorded yet, and all four are then read from the
    // stars.
    if (bgAnimInitPos1 == engine::Vector3::zero())
        for (int i = 0; i < 4; ++i)
            if (bgAnim[i]) *init[i] = bgAnim[i]->transform()->localPosition();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = bgAnim[i].get();
        if (!star) continue;
        star->transform()->SetLocalPosition(*init[i]);
        if (!*tweens[i]) {
            engine::Tween* t = engine::Tweens::DOLocalMove(star->transform(), target[i], 60);
            // Without auto-kill the tween stays usable, so a later enable finds its handle set.
            t->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Restart)->SetAutoKill(false);
            *tweens[i] = t;
        }
        if (!tweens[i]->IsPlaying()) tweens[i]->Play();
    }
}
