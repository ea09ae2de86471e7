#pragma once
// Registers the battle's templates and scenes: the car models, the match cars and the arenas.
namespace engine { class GameObject; class World; }
class Actor;

void RegisterBattleContent(engine::World& world);
// Makes root a match car of model n driven by actor: its look, body, ram spark and prop parts.
void BuildMatchCar(engine::GameObject& root, int n, Actor& actor);
