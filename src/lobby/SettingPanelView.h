#pragma once
// The settings panel, "Prefabs/Dialog/SettingPanelNew": switches, name and language.
namespace engine {
class GameObject;
}

namespace SettingPanelView {
void Build(engine::GameObject& root);
}
