#pragma once
// The template of the open-now prompt, "Prefabs/Dialog/BoxTipPanel".
namespace engine {
class GameObject;
}

namespace BoxTipView {
void Build(engine::GameObject& root);
}
