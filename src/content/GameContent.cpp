#include "content/GameContent.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkScenes.h"
#include "framework/NetworkTipsPanel.h"
#include "framework/NetworkTipsView.h"

void RegisterGameContent(engine::World& world) { RegisterFrameworkScenes(world); }

void StartGame(engine::World&) {
    // The first scene's behaviours already follow the stored language and sound switches.
    AccountData::GetAccountData();
    // The notice watches the network for the whole run.
    auto* notice = FrameWork::NetworkTipsView::Build(nullptr);
    if (notice) notice->gameObject()->DontDestroyOnLoad();
}
