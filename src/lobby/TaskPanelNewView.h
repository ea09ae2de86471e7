#pragma once
// The tasks tab, "Prefabs/Dialog/TaskPanelNew", and its task and achievement rows.
namespace engine {
class GameObject;
class Resources;
}

namespace TaskPanelNewView {
void Build(engine::GameObject& root);
// The rows and the coin icons the panel clones.
void RegisterParts(engine::Resources& resources);
}
