#pragma once
// The template of the treasure-box draw screen, "Prefabs/Dialog/BoxChouJiang".
namespace engine {
class GameObject;
}

namespace BoxChouJiangView {
void Build(engine::GameObject& root);
}
