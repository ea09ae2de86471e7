/*
 * Loops a hint's movement while its object is enabled, and puts it back when disabled.
 */
#include "framework/effects/DownTipEffAnimManager.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void DownTipEffAnimManager::BackToInit() { transform()->SetPosition(engine::Vector3(initPos.x, initPos.y, 0)); }

void DownTipEffAnimManager::OnEnable() {
    if (!tweener) {
        // Built once, on the first enable: later changes to targetPos or time do not reach it.
        engine::Tween* t = engine::Tweens::DOLocalMove(transform(), engine::Vector3(targetPos.x, targetPos.y, 0), time);
        t->SetEase(engine::Ease::Linear)->SetLoops(-1, engine::LoopType::Restart)->SetAutoKill(false);
        t->OnPause([this] { BackToInit(); });
        tweener = t;
    }
    if (!tweener.IsPlaying()) tweener.Play();
}

void DownTipEffAnimManager::OnDisable() {
    tweener.Pause();
    // Puts the hint back even if the pause callback did not run.
    BackToInit();
}
