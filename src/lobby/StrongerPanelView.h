#pragma once
// The strengthen offer before a match, "Prefabs/Dialog/StrongerPanel".
namespace engine {
class GameObject;
}

namespace StrongerPanelView {
void Build(engine::GameObject& root);
}
