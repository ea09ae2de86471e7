#pragma once
// Pieces the lobby's panel views share.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace LobbyViewParts {
// A tinted picture that takes touches, with no press look.
engine::Button* Cover(engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Color tint,
                      engine::Vector2 size);
// A full-screen panel root over a dimmer that keeps touches from the screens below.
engine::GameObject* DimmedRoot(engine::GameObject& root, float dim);
}  // namespace LobbyViewParts
