/*
 * Fades an image back and forth between colorInit and colorTarget while enabled.
 */
#include "framework/effects/SettingColorAnim.h"

void SettingColorAnim::OnEnable() {
    engine::Image* img = animImage.get();
    if (img) img->color = colorInit;
    if (!colorAnim && img) {
        // Made once and reused; its lambdas hold the image found at that moment, even if animImage
        // changes later.
        engine::Tween* t = engine::Tween::To([img] { return img->color; }, [img](engine::Color c) { img->color = c; },
                                             colorTarget, durationTime);
        t->SetTarget(img)->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        colorAnim = t;
    }
    if (!colorAnim.IsPlaying()) colorAnim.Play();
}

void SettingColorAnim::OnDisable() {
    if (colorAnim.IsPlaying()) colorAnim.Pause();
    // A pause can stop the fade midway, so the starting colour is restored here.
    if (animImage) animImage->color = colorInit;
}
