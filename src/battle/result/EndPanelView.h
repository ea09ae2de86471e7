#pragma once
// The result screen's layout: the template "Prefabs/Dialog/EndPanel" and the coin of its bursts.
namespace engine {
class Resources;
}

namespace EndPanelView {
void Register(engine::Resources& resources);
inline constexpr const char* kCoinPath = "Prefabs/UIPrefabs/EndCoin";
}  // namespace EndPanelView
