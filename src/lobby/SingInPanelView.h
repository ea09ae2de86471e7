#pragma once
// The sign-in panel, "Prefabs/Dialog/SingInPanel": seven day cells and the claim buttons.
namespace engine {
class GameObject;
}

namespace SingInPanelView {
void Build(engine::GameObject& root);
}
