/*
 * Plays three one-second tweens each time the text is shown and gives the object to PoolManager
 * when the rise ends. Quality is read in OnEnable, so it must be set before the object is enabled.
 * OnDisable stops the tweens and restores the starting state.
 */
#include "battle/hud/AddQuality.h"

#include "battle/hud/HudText.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/flow/PoolMgr.h"

namespace {
constexpr float kRise = 80;
}  // namespace

void AddQuality::OnEnable() {
    engine::Transform* tr = transform();
    startY_ = tr->localPosition().y;
    engine::Text* t = txt.get();
    if (!t) return;
    t->SetText("+" + HudNumber(quality));
    engine::Tween::ToAlpha([t] { return t->color; }, [t](engine::Color c) { t->color = c; }, 0, 1)->SetTarget(t);
    engine::Tweens::DOScale(tr, 1, 1);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::DOLocalMoveY(tr, startY_ + kRise, 1)->OnComplete([self] { PoolManager::MyDestory(self.get()); });
}

void AddQuality::OnDisable() {
    engine::Transform* tr = transform();
    engine::Tween::Kill(tr);
    tr->SetLocalScale(engine::Vector3::one() * 0.5f);
    if (engine::Text* t = txt.get()) {
        // The fade has the text as its target, so it needs a kill of its own.
        engine::Tween::Kill(t);
        t->color = engine::Color::white();
    }
    // Back down to where it rose from, also when hidden on the way.
    engine::Vector3 p = tr->localPosition();
    tr->SetLocalPosition({p.x, startY_, p.z});
}
