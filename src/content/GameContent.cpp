#include "content/GameContent.h"

#include "battle/BattleContent.h"
#include "battle/match/MatchCommands.h"
#include "battle/result/EndPanelView.h"
#include "lobby/LobbyContent.h"

#include "data/profile/AccountData.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "framework/flow/FrameworkScenes.h"
#include "framework/panels/NetworkTipsPanel.h"
#include "framework/panels/NetworkTipsView.h"
#include "framework/sound/SoundContent.h"
#include "garage/GarageContent.h"
#include "hotupdate/HotUpdateContent.h"
#include "tutorial/TutorialCommands.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/XinShouYinDaoManager.h"
#include "tutorial/guidance/GuidanceLevelContent.h"
#include "framework/panels/DialogHierarchy.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIFactory.h"

void RegisterGameContent(engine::World& world) {
    RegisterGarageContent(world);
    RegisterLobbyContent(world);
    EndPanelView::Register(world.resources());
    RegisterFrameworkScenes(world);
    RegisterSoundContent(world);
    RegisterHotUpdateContent(world);
    RegisterBattleContent(world);
    RegisterTutorialContent(world);
}

void StartGame(engine::World& world) {
    // A headless run (tests, CI) never opens the sound card.
    engine::Audio::SetHeadless(engine::App::options().headless);
    // The first scene's behaviours already follow the stored language and sound switches.
    AccountData::GetAccountData();
    // One event system delivers pointer events to every canvas for the whole run.
    if (!world.FindObjectOfType<engine::EventSystem>(true)) engine::UI::CreateEventSystem()->gameObject()->DontDestroyOnLoad();
    // The garage walkthrough's overlays live on the persistent tip layer for the whole run.
    FrameWork::BuildDialogHierarchy();
    XinShouYinDaoManager::Build();
    AddGuidanceDevKey();
    // The notice watches the network for the whole run.
    auto* notice = FrameWork::NetworkTipsView::Build(nullptr);
    if (notice) notice->gameObject()->DontDestroyOnLoad();
}

void AddGameScenarioCommands(engine::ScenarioRunner& runner, engine::World& world, const engine::AppOptions&) {
    AddMatchCommands(runner, world);
    AddTutorialCommands(runner);
}

engine::AppHooks GameHooks() {
    engine::AppHooks hooks;
    hooks.registerContent = RegisterGameContent;
    hooks.beforeFirstScene = StartGame;
    hooks.addCommands = AddGameScenarioCommands;
    hooks.firstScene = kFirstScene;
    return hooks;
}
