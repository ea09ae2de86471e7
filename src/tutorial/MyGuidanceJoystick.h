#pragma once
// The tutorial's floating joystick: it takes touches once the lesson allows; the first drag
// switches the tutorial car on, every drag movement asks it to speed up and steers it, and
// lifting the finger asks it to slow down and fires a held missile.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace engine { class RectTransform; }

class MyGuidanceJoystick : public engine::Behaviour,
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
    void SetIsDraging(bool on) { isDraging_ = on; }
    static std::string PlayerCarName();

    float maxRadius = 100;
    std::vector<JoystickEvent> OnValueChanged;
    engine::Ref<engine::RectTransform> backGround;
    engine::Ref<engine::RectTransform> handle;
    engine::Vector2 joysticValue;
    engine::Vector2 forceVector;
    bool onDraging = false;
    engine::Ref<engine::GameObject> player;
    bool startPlay = false;

private:
    bool CarShown() const;
    void ResetStick();
    bool isDraging_ = false;
};
