/*
 * Scales a target down on press and back to one on release or disable. The press remembers its
 * target in pressed_, so the same object is restored even if the choice of target changes in
 * between.
 */
#include "framework/widgets/ButtonAnim.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

engine::GameObject* ButtonAnim::Target() const {
    // parentIs wins over startBtn; with no parent the result is null and a press does nothing.
    if (parentIs) return gameObject()->parent();
    if (engine::GameObject* b = startBtn.get()) return b;
    return gameObject();
}

bool ButtonAnim::ButtonEnabled() const {
    auto* button = GetComponent<engine::Button>();
    return button && button->enabled();
}

void ButtonAnim::OnPointerDown(engine::PointerEventData&) {
    if (!ButtonEnabled()) return;
    engine::GameObject* t = Target();
    if (!t) return;
    t->transform()->SetLocalScale({scaleSet, scaleSet, scaleSet});
    pressed_ = t;
}

// Goes to scale one, not to the scale before the press. Without a remembered object it does
// nothing.
void ButtonAnim::Restore() {
    if (engine::GameObject* t = pressed_.get()) t->transform()->SetLocalScale(engine::Vector3::one());
    pressed_.reset();
}

void ButtonAnim::OnPointerUp(engine::PointerEventData&) {
    // Whatever the press shrank comes back, even when the button was switched off meanwhile:
    // a button must never stay small.
    if (pressed_) {
        Restore();
        return;
    }
    if (!ButtonEnabled()) return;
    if (engine::GameObject* t = Target()) t->transform()->SetLocalScale(engine::Vector3::one());
}

void ButtonAnim::OnDisable() { Restore(); }
