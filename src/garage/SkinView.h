#pragma once
// The template of the car screen, "Prefabs/Dialog/SkinPanel", with its fragments offer.
namespace engine {
class GameObject;
}

namespace SkinView {
void Build(engine::GameObject& root);
}
