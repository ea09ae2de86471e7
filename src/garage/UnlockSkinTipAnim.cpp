/*
 * Pulses the scale of a target between initScale and targetScale while the component is enabled,
 * and rests it at initScale when disabled.
 */
#include "garage/UnlockSkinTipAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

engine::Transform* UnlockSkinTipAnim::Target() { return obj ? obj->transform() : transform(); }

void UnlockSkinTipAnim::OnEnable() {
    engine::Transform* t = Target();
    t->SetLocalScale(engine::Vector3(initScale, initScale, initScale));
    // Built once with auto-kill off, so later enables resume the same tween instead of stacking
    // another.
    if (!tweenerAnim)
        tweenerAnim = engine::Tweens::DOScale(t, targetScale, 1.0f)
                          ->SetEase(engine::Ease::Linear)
                          ->SetLoops(-1, engine::LoopType::Yoyo)
                          ->SetAutoKill(false);
    if (!tweenerAnim.IsPlaying()) tweenerAnim.Play();
}

void UnlockSkinTipAnim::OnDisable() {
    if (!tweenerAnim) return;
    Target()->SetLocalScale(engine::Vector3(initScale, initScale, initScale));
    tweenerAnim.Pause();
}
