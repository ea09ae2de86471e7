#pragma once
// The template of the garage grid, "Prefabs/Dialog/GaragePanelNew".
namespace engine {
class GameObject;
}

namespace GarageView {
void Build(engine::GameObject& root);
}
