#include "battle/hud/JoystickPad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace ui = engine::UI;

namespace {
engine::RectTransform* RT(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }
}  // namespace

engine::GameObject* BuildJoystickPad(engine::GameObject& parent) {
    auto* joy = ui::CreateImage("JoyStick", &parent, "UI/Solid/#000000", {750, 900});
    joy->color = engine::Color(0, 0, 0, 0);
    // Pivot in the middle: the pad's anchored position is then the press point's local point.
    RT(joy)->SetAnchors({0, 0}, {1, 0});
    RT(joy)->SetPivot({0.5f, 0.5f});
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
