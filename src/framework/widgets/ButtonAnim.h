#pragma once
// Press feedback for a button: pressing shrinks it (or its parent, or another object) while the
// button component is enabled; releasing brings it back to full size.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

class ButtonAnim : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float scaleSet = 0.9f;
    bool parentIs = false;                        // shrink the parent instead
    engine::Ref<engine::GameObject> startBtn;     // shrink this instead (when parentIs is false)

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // A press that ends while the button is hidden (its panel closed) still lets go.
    void OnDisable() override;

private:
    engine::GameObject* Target() const;
    bool ButtonEnabled() const;
    void Restore();
    engine::Ref<engine::GameObject> pressed_;  // what the last press shrank
};
