#pragma once
// The template of the player-level ladder, "Prefabs/Dialog/UnLockDwPanel".
namespace engine {
class GameObject;
}

namespace UnLockDwView {
void Build(engine::GameObject& root);
}
