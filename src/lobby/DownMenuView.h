#pragma once
// The persistent menu's bottom tabs under "DownBtnParent": tasks, hall and garage.
namespace engine {
class GameObject;
}

namespace DownMenuView {
void Build(engine::GameObject* downBtnParent);
}
