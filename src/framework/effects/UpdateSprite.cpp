/*
 * Runs a sprite sequence from its start on each enable through a repeating call; a step with no
 * sprite, past the end or at an empty slot, shows the hand and starts its tween, which is built
 * once and reused.
 */
#include "framework/effects/UpdateSprite.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void UpdateSprite::Awake() { BindMethod("SettingCurrentSprite", [this] { SettingCurrentSprite(); }); }

void UpdateSprite::OnEnable() {
    curIndex = 0;
    InvokeRepeating("SettingCurrentSprite", 0, speedDis);
    // A tween kept from an earlier showing is held still until a step finds no sprite.
    if (tweenerHand) {
        tweenerHand.Pause();
    } else if (hand) {
        engine::Tween* t = engine::Tweens::DOLocalMoveY(hand->transform(), endValueY, 0.2f);
        t->SetEase(engine::Ease::OutQuad)->SetLoops(-1, engine::LoopType::Yoyo)->SetAutoKill(false);
        t->Pause();
        tweenerHand = t;
    }
    if (hand) hand->SetActive(false);
}

void UpdateSprite::OnDisable() {
    CancelInvoke("SettingCurrentSprite");
    tweenerHand.Pause();
}

void UpdateSprite::SettingCurrentSprite() {
    if (!currentImage) return;
    if (curIndex >= 0 && curIndex < int(allSprites.size()) && !allSprites[std::size_t(curIndex)].empty()) {
        currentImage->sprite = allSprites[std::size_t(curIndex)];
    } else if (!tweenerHand.IsPlaying()) {
        if (hand) hand->SetActive(true);
        tweenerHand.Play();
    }
    if (curIndex < 0x7fffffff) ++curIndex;  // it keeps stepping for as long as the object is shown
}
