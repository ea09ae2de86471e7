#pragma once
// The template of the car-or-skin offer, "Prefabs/Dialog/WatchADGetCarOrSkinPanel".
namespace engine {
class GameObject;
}

namespace WatchADGetCarOrSkinView {
void Build(engine::GameObject& root);
}
