#pragma once
// The division level-up popup's widgets ("UpLevelAnim", hidden) under the given parent.
namespace engine {
class GameObject;
}

namespace EndPanelUpLevelView {
void Build(engine::GameObject* parent);
}
