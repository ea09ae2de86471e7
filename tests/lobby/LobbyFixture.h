#pragma once
// The lobby scene "GameMain" in a headless world over the dialog layer, with the ad services on
// the desktop host and three arenas of ten spawn points each.
#include <memory>
#include <string>
#include <vector>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "battle/match/GameMgr.h"
#include "battle/result/EndPanelView.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/JavaHost.h"
#include "base/Loom.h"
#include "framework/flow/MainLoop.h"
#include "framework/flow/SceneMgr.h"
#include "base/Loom.h"
#include "framework/panels/DialogFixture.h"
#include "lobby/LobbyContent.h"
#include "lobby/MainPanel.h"
#include "data/tables/ArenaCatalogue.h"
#include "platform/AdServices.h"
#include "support/DesktopAds.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

class LobbyTest : public DialogTest {
protected:
    LobbyTest() : DialogTest(false) {
        GameMgr::ReleaseInstance();  // it keeps the GameData it was made with
        GameData::ReleaseInstance();
        SceneMgr::ReleaseInstance();
        RegisterLobbyContent(world);
        EndPanelView::Register(world.resources());
        for (int m = 1; m <= ArenaCatalogue::Get().ArenaCount(); ++m)
            world.scenes().Register(ArenaCatalogue::Get().SceneOf(m), [m](engine::World&) {
                engine::GameObject::Create("Arena" + std::to_string(m));
                GameData::Instance()->PosList.assign(10, engine::Vector3{});
            });
        world.scenes().onSceneActivated = [this](const std::string& n) { scenes.push_back(n); };
        dialog = FrameWork::BuildDialogHierarchy();
        host = test_support::StartDesktopAds(world);
        engine::GameObject* loop = engine::GameObject::Create("MainLoop");
        loop->AddComponent<FrameWork::MainLoop>();
        loop->DontDestroyOnLoad();
        store->SetInt("myGuidenceIsPlay", 1);
        store->SetInt("firstLogin", 1);
        Frames(1);
    }
    ~LobbyTest() override {
        GameMgr::ReleaseInstance();  // it keeps the GameData it was made with
        GameData::ReleaseInstance();
        SceneMgr::ReleaseInstance();
        MyGuidenceScenceStaticData::language = 0;
        engine::JavaHost::SetCurrent(nullptr);
    }
    // The lobby as the game reaches it (the menu root loads the profile).
    void EnterLobby(int language = 1) {
        store->SetInt("Language", language);
        AccountData::GetAccountData();  // as after a restart: the store was changed from outside
        SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
        Frames(3);
    }
    MainPanel* Hall() {
        engine::GameObject* g = Find("HallCanvas/MainPanel");
        return g ? g->GetComponent<MainPanel>() : nullptr;
    }
    int HostCalls(const std::string& classMethod) const { return test_support::HostCalls(*host, classMethod); }

    std::vector<std::string> scenes;
    engine::DesktopHost* host = nullptr;
};
