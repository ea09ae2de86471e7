/*
 * Declares a control base that reduces its events to three flags and paints the state that follows
 * from them. The transition setting picks whether ColorBlock or SpriteState supplies the look.
 * Derived controls can reach the flags and ApplyState, and an override of a handler or lifecycle
 * method should call the base version to keep the display in step.
 */
#pragma once
// Base of the controls: interactable, the visual states (normal, highlighted, pressed,
// selected, disabled) and their transition on a target graphic.
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{1, 1, 1, 0.4f};
    float colorMultiplier = 1;
};

// Normal has no entry because it removes the override sprite.
struct SpriteState {
    std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // With None the state is still tracked, but the graphic is left alone.
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // Null when there is no target graphic or it is not an Image.
    Image* image() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    // force repaints even when the state is the one already shown.
    void ApplyState(bool force = false);
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;

private:
    bool interactable_ = true;
    // Means something only once applied_ is true.
    SelectionState shown_ = SelectionState::Normal;
    bool applied_ = false;
    // Mutable so that the const IsInteractable can query it.
    mutable CanvasGroupChain groups_;
};

}  // namespace engine
