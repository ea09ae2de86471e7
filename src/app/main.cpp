#include "content/GameContent.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    engine::AppHooks hooks;
    hooks.registerContent = RegisterGameContent;
    hooks.beforeFirstScene = StartGame;
    hooks.addCommands = AddGameScenarioCommands;
    hooks.firstScene = kFirstScene;
    return engine::App::Main(argc, argv, hooks);
}
