#pragma once
// The division-rules popup, "Prefabs/Dialog/DwRulePanel".
namespace engine {
class GameObject;
}

namespace DwRulePanelView {
void Build(engine::GameObject& root);
}
