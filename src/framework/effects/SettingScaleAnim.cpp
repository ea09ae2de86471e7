/*
 * Swings the object's scale back and forth with one endless tween, built on the first enable and
 * kept afterwards; disabling pauses it and puts the scale back to scaleInit.
 */
#include "framework/effects/SettingScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void SettingScaleAnim::OnEnable() {
    transform()->SetLocalScale(engine::Vector3(scaleInit, scaleInit, scaleInit));
    if (!scaleAnim) {
        engine::Tween* t = engine::Tweens::DOScale(transform(), scaleTarget, durationTime);
        t->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        scaleAnim = t;
    }
    if (!scaleAnim.IsPlaying()) scaleAnim.Play();
}

void SettingScaleAnim::OnDisable() {
    if (scaleAnim.IsPlaying()) scaleAnim.Pause();
    transform()->SetLocalScale(engine::Vector3(scaleInit, scaleInit, scaleInit));
}
