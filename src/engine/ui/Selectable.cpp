/*
 * Works out one visual state from pointer, selection and interactability, and shows it on the
 * target graphic. The event handlers set a flag and call ApplyState, which asks
 * currentSelectionState for the result and stops early if that state is already shown. Update
 * makes the same call each frame, while enabling and disabling force a repaint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // A control that stops being interactable gives up the selection, and the press is dropped
        // so that it does not come back as Pressed when switched on again.
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
        pointerDown_ = false;
    }
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && groups_.AllowsInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a control both selected and under the pointer shows
    // Selected, and Highlighted appears only without selection or press.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // Cleared before the repaint, so the state painted is Normal or Disabled and no old hover or
    // press survives until the next enable.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    ApplyState(true);
}

// Canvas groups can change without telling anyone: check each frame.
void Selectable::Update() { ApplyState(); }

void Selectable::ApplyState(bool force) {
    SelectionState s = currentSelectionState();
    // shown_ starts as Normal, so without applied_ a first call in the Normal state would paint
    // nothing.
    if (!force && applied_ && s == shown_) return;
    shown_ = s;
    applied_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        const Color* c = &colors.normalColor;
        switch (s) {
            case SelectionState::Highlighted: c = &colors.highlightedColor; break;
            case SelectionState::Pressed: c = &colors.pressedColor; break;
            case SelectionState::Selected: c = &colors.selectedColor; break;
            case SelectionState::Disabled: c = &colors.disabledColor; break;
            default: break;
        }
        g->CrossFadeColor(*c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            const std::string* sp = nullptr;
            switch (s) {
                case SelectionState::Highlighted: sp = &spriteState.highlightedSprite; break;
                case SelectionState::Pressed: sp = &spriteState.pressedSprite; break;
                case SelectionState::Selected: sp = &spriteState.selectedSprite; break;
                case SelectionState::Disabled: sp = &spriteState.disabledSprite; break;
                default: break;
            }
            // Normal has no sprite of its own, so the override left by an earlier state is
            // emptied.
            img->overrideSprite = sp ? *sp : std::string();
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Set before selecting, so that an OnSelect raised by that call already resolves to Pressed.
    pointerDown_ = true;
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Releases are accepted without the checks made on press, so a control disabled while held
    // does not stay pressed.
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; ApplyState(); }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; ApplyState(); }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; ApplyState(); }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; ApplyState(); }

}  // namespace engine
