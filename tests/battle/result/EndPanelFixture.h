#pragma once
// A headless result screen over the dialog layer: the screen's template, the ad manager's second
// stage, a lobby scene to go back to, and a match outcome set as the match end would.
#include <string>

#include "data/profile/GameData.h"
#include "battle/result/EndPanel.h"
#include "battle/result/EndPanelView.h"
#include "engine/core/World.h"
#include "data/profile/GameData.h"
#include "support/DesktopAds.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "framework/panels/UIMgr.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/host/JavaHost.h"
#include "engine/ui/Button.h"
#include "base/DelegateMgr.h"
#include "framework/flow/SceneMgr.h"
#include "base/Loom.h"
#include "framework/panels/DialogFixture.h"
#include "framework/panels/UIMgr.h"
#include "base/Loom.h"
#include "platform/ADCallManager.h"
#include "platform/AdServices.h"
#include "support/DesktopAds.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

class EndPanelTestBase : public DialogTest {
protected:
    EndPanelTestBase() : DialogTest(false) {
        GameData::ReleaseInstance();
        SceneMgr::ReleaseInstance();
        EndPanelView::Register(world.resources());
        world.scenes().Register("GameMain", [](engine::World&) { engine::GameObject::Create("GameMain"); });
        world.scenes().onSceneActivated = [this](const std::string& n) { scenes.push_back(n); };
        dialog = FrameWork::BuildDialogHierarchy();
        host = test_support::StartDesktopAds(world);
        MyGuidenceScenceStaticData::language = AccountData::language = 1;
        AccountData::GetAccountData();
        MyGuidenceScenceStaticData::language = AccountData::language = 1;
        Frames(1);
    }
    ~EndPanelTestBase() override {
        GameData::ReleaseInstance();
        SceneMgr::ReleaseInstance();
        MyGuidenceScenceStaticData::language = 0;
        engine::JavaHost::SetCurrent(nullptr);
    }
    int HostCalls(const std::string& classMethod) const { return test_support::HostCalls(*host, classMethod); }
    // Watches the desktop host's rewarded ad to its end and closes it.
    void WatchAd() {
        ASSERT_NE(host->overlay(), nullptr);
        Seconds(engine::HostAdOverlay::kRewardedSeconds);
        host->overlay()->gameObject()->GetComponentInChildren<engine::Button>()->Press();
    }

    // The match end's record of the outcome, then the screen.
    void OpenScreen(int cars, int place, int kills) {
        GameData* d = GameData::Instance();
        d->PlayerNum = cars;
        d->FinalRank = place;
        d->KillNumber = kills;
        d->IsWin = place == 1;
        Mgr().OpenUI("EndPanel", false, false);
    }
    // The screen opened and its level badge played to the end: the payout step has just run.
    void Open(int cars, int place, int kills) {
        OpenScreen(cars, place, kills);
        PlayBadge();
    }
    engine::GameObject* Badge() { return Find("Dialog/DialogRoot/NormalUI/EndPanel/EndPanelAnimation"); }
    void PlayBadge() {
        for (int i = 0; i < 600 && Badge() && Badge()->activeSelf(); ++i) Frames(1);
        ASSERT_FALSE(Badge() && Badge()->activeSelf()) << "the badge animation never ended";
    }
    EndPanel* Panel() {
        engine::GameObject* g = Find("Dialog/DialogRoot/NormalUI/EndPanel");
        return g ? g->GetComponent<EndPanel>() : nullptr;
    }
    std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // The ad module's first stage for a granted rewarded ad of this screen.
    void GrantTripled() {
        auto* hub = FrameWork::DelegateMgr::Instance();
        hub->endPanelCloseAD.Invoke();
        hub->endPanelAD.Invoke();
    }
    int Pref(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }

    std::vector<std::string> scenes;
    engine::DesktopHost* host = nullptr;
};
