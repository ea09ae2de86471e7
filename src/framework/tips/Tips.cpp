/*
 * Fills a toast and times its removal in SetMassage, while Start sets off the rise and the fade.
 * The timer belongs to the filling, so a toast that never gets a message is not removed from here.
 */
#include "framework/tips/Tips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

Tips::Tips() {
    BindMethod("DestroySelf", [this] { engine::Object::Destroy(gameObject()); });
}

void Tips::SetMassage(const std::string& msg, int colorType) {
    if (engine::Text* t = text.get()) {
        t->SetText(msg);
        if (colorType == 0 || colorType == 1) t->color = engine::Color::white();
    }
    Invoke("DestroySelf", kLifetime);
}

void Tips::Start() {
    engine::Transform* tr = transform();
    // The goal is relative to where the toast starts: from y 20 it heads for 170.
    engine::Tweens::DOLocalMoveY(tr, tr->localPosition().y + kRise, 5.0f);
    if (engine::Text* t = text.get()) {
        engine::Tween::ToAlpha([t] { return t->color; }, [t](engine::Color c) { t->color = c; }, 0.0f, 3.0f)
            ->SetTarget(t);
    }
}
