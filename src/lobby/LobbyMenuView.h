#pragma once
// The persistent menu's widgets: the top bar (level, crowns, gold, diamonds and their buttons)
// under "TopIconParent" and the bottom tabs under "DownBtnParent".
namespace engine {
class GameObject;
}

namespace LobbyMenuView {
void Build(engine::GameObject* topIconParent, engine::GameObject* downBtnParent);
}
