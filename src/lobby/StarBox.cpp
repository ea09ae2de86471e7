/*
 * Shows the star total while the object is enabled and pulses it on a gain. OnEnable writes the
 * total afresh, since changes made while hidden are not heard, and OnDisable undoes the
 * subscription.
 */
#include "lobby/StarBox.h"

#include <string>

#include "data/profile/AccountData.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

void StarBox::OnEnable() {
    if (engine::Text* t = cntText.get()) t->SetText(std::to_string(AccountData::starCnt));
    AccountData::AddOnChangeStarEvent(this, &StarBox::OnChangeStarEvent);
}

void StarBox::OnDisable() {
    AccountData::RemoveOnChangeStarEvent(this, &StarBox::OnChangeStarEvent);
    // A pulse cut short by hiding leaves the number at its size.
    pulse_.Kill();
    if (engine::Text* t = cntText.get()) t->transform()->SetLocalScale(engine::Vector3::one());
}

void StarBox::OnChangeStarEvent(int value) {
    engine::Text* t = cntText.get();
    if (!t) return;
    if (value > 0) {
        engine::Transform* tr = t->transform();
        // The running pulse is ended first, so that two sequences never drive the same scale.
        pulse_.Kill();
        engine::Sequence* s = engine::Tweens::Sequence();
        s->Append(engine::Tweens::DOScale(tr, 1.5f, 0.4f));
        s->Append(engine::Tweens::DOScale(tr, 1.0f, 0.4f));
        s->SetLink(this);
        pulse_ = s;
    }
    // Prints the total, not value, so starCnt must be updated before the event is raised.
    t->SetText(std::to_string(AccountData::starCnt));
}
