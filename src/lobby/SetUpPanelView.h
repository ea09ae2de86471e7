#pragma once
// The layout of the language chooser "Prefabs/Dialog/SetUpPanel".
namespace engine {
class Resources;
}

namespace SetUpPanelView {
void Register(engine::Resources& resources);
}
