#pragma once
// The floating joystick on the display's lower area: the pad appears under the finger, the handle
// follows it within maxRadius, and every frame of a drag turns the player's car toward the drag
// direction and asks it to speed up (through its control record); lifting the finger asks it to slow down and releases a held
// prop. The first drag after play starts switches the player's car on.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace engine { class RectTransform; }
struct CarControl;

class JoystickT : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    using JoystickEvent = std::function<void(engine::Vector2)>;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void UpdateDirectionArrow(float, float) {}

    bool IsDraging() const { return isDraging_; }

    float maxRadius = 100;  // reference pixels of the 750x1334 layout
    std::vector<JoystickEvent> OnValueChanged;
    engine::Ref<engine::RectTransform> backGround;
    engine::Ref<engine::RectTransform> handle;
    engine::Vector2 joysticValue;
    engine::Vector2 forceVector;
    bool onDraging = false;
    engine::Ref<engine::GameObject> player;
    bool startPlay = false;

protected:
    // The player's car's control record; null until the car is known.
    CarControl* Control() const;
    // The finger is off: the car slows down in steps.
    void Lift();
    bool isDraging_ = false;
};
