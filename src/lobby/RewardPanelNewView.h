#pragma once
// The free-gold award, "Prefabs/Dialog/RewardPanelNew".
namespace engine {
class GameObject;
}

namespace RewardPanelNewView {
void Build(engine::GameObject& root);
}
