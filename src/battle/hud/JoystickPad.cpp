/*
 * Builds the joystick's widgets and provides the moves for its pad and handle. Finger positions
 * are first mapped into the space of the pad's parent, which stays still while the pad moves. Pad
 * and handle are then placed from that point, and a point that cannot be mapped changes nothing.
 */
#include "battle/hud/JoystickPad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace ui = engine::UI;

engine::GameObject* BuildJoystickPad(engine::GameObject& parent) {
    auto* joy = ui::CreateImage("JoyStick", &parent, "UI/Solid/#000000", {750, 900});
    // Fully transparent, yet it is the one image here that still takes touches.
    joy->color = engine::Color(0, 0, 0, 0);
    // Pivot in the middle: the pad's anchored position is then the press point's local point.
    RT(joy)->SetAnchors({0, 0}, {1, 0});
    RT(joy)->SetPivot({0.5f, 0.5f});
    // Width 0 on stretched anchors means the parent's full width; with the pivot in the middle, y
    // 450 puts the lower edge of the 900 high area on the parent's bottom.
    RT(joy)->SetSizeDelta({0, 900});
    RT(joy)->SetAnchoredPosition({0, 450});
    auto* pad = ui::CreateImage("BackGround", joy->gameObject(), "UI/Circle/#FFFFFF", {240, 240});
    pad->color = engine::Color(1, 1, 1, 0.35f);
    pad->raycastTarget = false;
    RT(pad)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* ring = ui::CreateImage("ScrollCircle", pad->gameObject(), "UI/Circle/#3A7BFF", {120, 120});
    ring->color = engine::Color::Hex(0x3A7BFF, 0.25f);
    ring->raycastTarget = false;
    auto* handle = ui::CreateImage("Handle", ring->gameObject(), "UI/Circle/#FFFFFF", {100, 100});
    handle->raycastTarget = false;
    return joy->gameObject();
}

namespace JoystickPad {

bool ToParentLocal(engine::RectTransform* pad, engine::Vector2 screen, engine::Vector2& out) {
    auto* parent = pad ? static_cast<engine::RectTransform*>(pad->transform()->parent()) : nullptr;
    return parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, out);
}

void PlaceAt(engine::RectTransform* pad, engine::Vector2 screen) {
    engine::Vector2 local;
    if (pad && ToParentLocal(pad, screen, local)) pad->SetAnchoredPosition(local);
}

void MoveHandle(engine::RectTransform* pad, engine::RectTransform* handle, engine::Vector2 screen, float maxRadius) {
    engine::Vector2 local;
    if (!pad || !handle || !ToParentLocal(pad, screen, local)) return;
    // The offset is measured from the pad's centre. With maxRadius 100, a finger 300 to the right
    // puts the handle at (100, 0), while an offset of (30, 40) is kept as it is.
    handle->SetAnchoredPosition(engine::Vector2::ClampMagnitude(local - pad->anchoredPosition(), maxRadius));
}

void Reset(engine::RectTransform* pad, engine::RectTransform* handle) {
    if (pad) {
        pad->SetAnchoredPosition({0, 0});
        pad->gameObject()->SetActive(false);
    }
    if (handle) handle->SetAnchoredPosition({0, 0});
}

}  // namespace JoystickPad
