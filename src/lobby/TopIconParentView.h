#pragma once
// The persistent menu's top bar under "TopIconParent": level, crowns, gold, diamonds and their buttons.
namespace engine {
class GameObject;
}

namespace TopIconParentView {
void Build(engine::GameObject* topIconParent);
}
