/*
 * Turns left clicks into listener calls, provided the control is active and interactable. Button
 * fires its event and keeps no state, while Toggle flips a stored flag, matches its graphic to it
 * and then reports the new value.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

std::string Button::Describe() const {
    std::string s = std::string("interactable=") + (IsInteractable() ? "1" : "0");
    if (auto* label = gameObject()->GetComponentInChildren<Text>(true)) s += " label=\"" + label->text() + "\"";
    return s;
}

// Setting the current value again is silent. The flag and graphic change before the listeners run,
// so they already see the new state.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The flag may have been set before the graphic was assigned, so the two are matched again
    // here.
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

std::string Toggle::Describe() const {
    return std::string("isOn=") + (isOn_ ? "1" : "0") + " interactable=" + (IsInteractable() ? "1" : "0");
}

}  // namespace engine
