#pragma once
// The layout of the player level's badge animation over the result screen: its background
// "WinAnimBG" and the animation "EndPanelAnimation", built under the screen's root.
namespace engine {
class GameObject;
}
class EndPanelAnimation;

namespace EndPanelAnimationView {
// The seven tiers of the player level.
inline constexpr int kTiers = 7;
// Builds both objects hidden under root and returns the animation.
EndPanelAnimation* Build(engine::GameObject* root);
}  // namespace EndPanelAnimationView
