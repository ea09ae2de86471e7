#pragma once
// Registers every scene, template and resource of the game with the engine.
namespace engine { class World; }

void RegisterGameContent(engine::World& world);
