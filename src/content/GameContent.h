#pragma once
// Registers every scene, template and resource of the game with the engine.
namespace engine { class World; }

void RegisterGameContent(engine::World& world);
// Runs once after the preference store is open, before the first scene is built.
void StartGame(engine::World& world);
// The scene the game starts in.
inline constexpr const char* kFirstScene = "Loading";
