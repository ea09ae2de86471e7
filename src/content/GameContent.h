#pragma once
// Registers every scene, template and resource of the game with the engine.
#include "engine/app/App.h"

namespace engine {
class World;
class ScenarioRunner;
struct AppOptions;
}  // namespace engine

void RegisterGameContent(engine::World& world);
// Runs once after the preference store is open, before the first scene is built.
void StartGame(engine::World& world);
// The game's own scenario commands (whole matches).
void AddGameScenarioCommands(engine::ScenarioRunner& runner, engine::World& world, const engine::AppOptions& options);
// The scene the game starts in.
inline constexpr const char* kFirstScene = "Loading";
// All of the above, as the game binary hands them to the engine.
engine::AppHooks GameHooks();
