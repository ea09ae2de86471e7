#pragma once
// The map panel, "Prefabs/Dialog/MapPanel": one card per entry of the arena catalogue.
namespace engine {
class GameObject;
}

namespace MapPanelView {
void Build(engine::GameObject& root);
}
