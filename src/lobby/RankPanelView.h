#pragma once
// The rank popup, "Prefabs/Dialog/RankPanel".
namespace engine {
class GameObject;
}

namespace RankPanelView {
void Build(engine::GameObject& root);
}
