#pragma once
// A control that calls its listeners when clicked (press and release on it without dragging).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it as a pointer would (when active and interactable).
    void Press();
    std::string Describe() const override;
};

// A switch that flips on click and shows its graphic while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;
    std::string Describe() const override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
