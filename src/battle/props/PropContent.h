#pragma once
// The props' templates (boxes, effects, held models) and what every match car carries for them.
namespace engine { class GameObject; class Resources; }
class Actor;

namespace PropContent {

void Register(engine::Resources& res);
// Gives a car its effect templates, held-prop models, icons and flight parts.
void EquipCar(engine::GameObject& car, Actor& actor);
// A box's collider and look, without the behaviour that hands out its prop.
void BuildBoxLook(engine::GameObject& root, int kind);
// The box template path of a kind.
const char* BoxPath(int kind);

}  // namespace PropContent
