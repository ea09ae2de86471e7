#pragma once
// The game's entry point: the command line, the world, the preference store, the frame loop
// (a window, or headless at a fixed 1/60 s) and the scenario runner.
#include <functional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/ScenarioRunner.h"

namespace engine {

class SceneRenderer;
class World;

struct AppHooks {
    // Registers the game's scenes and templates.
    std::function<void(World&)> registerContent;
    // Runs once after the store is open and before the first scene is built.
    std::function<void(World&)> beforeFirstScene;
    // Extra scenario commands (the interface and renderer add tap, drag, key, screenshot ...).
    std::function<void(ScenarioRunner&, World&, const AppOptions&)> addCommands;
    std::string firstScene;
};

class App {
public:
    // Returns the process exit code.
    static int Main(int argc, char** argv, const AppHooks& hooks);
    static const AppOptions& options();
    // Every command a scenario can use: the runner's own, the interface's and the hooks'.
    static void AddScenarioCommands(ScenarioRunner& runner, World& world, SceneRenderer* renderer, const AppHooks& hooks,
                                    const AppOptions& options);
};

}  // namespace engine
