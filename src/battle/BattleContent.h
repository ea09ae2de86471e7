#pragma once
// Registers the battle's templates and scenes: the car models, the match cars and the arenas.
namespace engine { class World; }

void RegisterBattleContent(engine::World& world);
