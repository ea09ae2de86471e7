// Pictures of the lobby's screens in both languages, for a look: build/shots/lobby_*.png.
#include <filesystem>
#include <memory>

#include "support/CutTexts.h"
#include "support/OffscreenShot.h"

#include "LobbyPanelsFixture.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DelegateMgr.h"

namespace {

class LobbyShots : public LobbyPanelsTest {
protected:
    void SetUp() override {
        dir = ShotDir();
        shot = std::make_unique<OffscreenShot>(world);
        engine::DeviceClock::StartAtLocal(2026, 3, 4, 10, 5, 0);
    }
    void TearDown() override {
        shot.reset();
        engine::DeviceClock::UseSystemClock();
    }
    void Shot(const std::string& name, int lang) {
        Frames(2);
        EXPECT_TRUE(shot->Save(dir + "/lobby_" + name + "_" + (lang == 0 ? "zh" : "en") + ".png"));
        // Every text of the open panels and the menu around them shown whole.
        std::string cut;
        for (const char* layer : {"Dialog/DialogRoot/NormalUI", "Dialog/TipDialogRoot/Menu"})
            for (const auto& t : CutTexts(Find(layer))) cut += "\n  " + t;
        EXPECT_TRUE(cut.empty()) << name << " cuts:" << cut;
    }
    void Enter(int lang) {
        store->SetString("boxState", "1_2_0_3");
        store->SetInt("hallBoxType_0", 2);
        store->SetInt("hallBoxType_1", 1);
        store->SetInt("hallBoxType_3", 0);
        store->SetString("unLockBoxTime", "2026-3-4 10:0:0");
        store->SetInt("Gold", 12500);
        store->SetInt("diamondNum", 340);
        store->SetInt("curMapIndex", 2);
        store->SetString("singinData", "1|2");
        store->SetInt("1", 1);
        store->SetInt("2", 1);
        store->SetString("singinTime", "2026/3/3");
        store->SetInt("DailyGameCount", 1);
        store->SetInt("DailyKillCount", 6);
        store->SetInt("DailyGameCount_achieve", 30);
        store->SetFloat("currentTime", 200);
        auto* offer = LimitedTimeBoxData::Instance();
        offer->limitedTimeBox_IsActive = true;
        offer->limitedTimeBox_EndTime = int64_t(engine::DeviceClock::NowUtcSeconds()) + 420;
        EnterLobby(lang);
    }
    void Open(const std::string& name) {
        UIMgr::Instance()->OpenUI(name, false, false);
        Frames(1);
    }
    void Close(const std::string& name) {
        UIMgr::Instance()->CloseUI(name);
        Frames(1);
    }
    std::string dir;
    std::unique_ptr<OffscreenShot> shot;
};

TEST_F(LobbyShots, HallAndEveryPanelInBothLanguages) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        Enter(lang);
        Shot("hall", lang);
        Open("SingInPanel");
        Shot("signin", lang);
        Close("SingInPanel");
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
        Shot("tasks", lang);
        // The walkthrough's claim of the first task, as at its car-screen step.
        engine::PlayerPrefs::SetInt("curYinDaoIndex", 2);
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
        Shot("tasks_walkthrough", lang);
        engine::PlayerPrefs::SetInt("curYinDaoIndex", 0);
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
        Open("MapPanel");
        Shot("map", lang);
        Close("MapPanel");
        Open("SettingPanelNew");
        Shot("settings", lang);
        Close("SettingPanelNew");
        Open("StrongerPanel");
        Seconds(0.6);
        Shot("strengthen", lang);
        Close("StrongerPanel");
        Open("DwRulePanel");
        Shot("division_rules", lang);
        Close("DwRulePanel");
        Open("RankPanel");
        Seconds(0.6);
        Shot("rank", lang);
        Close("RankPanel");
        AccountData::addMoneyTypeAD = 1;
        Open("HallAdvertiseTipKuang");
        Shot("ad_gift", lang);
        Close("HallAdvertiseTipKuang");
        Open("RewardPanelNew");
        Seconds(1.2);
        Shot("free_gold", lang);
        Close("RewardPanelNew");
        TapPath("Dialog/TipDialogRoot/Menu/TopIconParent/TopBar/Gold/InfoBtn");
        Shot("gold_tip", lang);
        TapPath("Dialog/TipDialogRoot/Menu/TopIconParent/TopBar/Gold/InfoBtn");
        AccountData::lastLevel = 5;
        engine::PlayerPrefs::SetInt("skinCarDwLevel_0", 6);
        engine::GameObject* popup = Find("NormalUI_Other/UpLevelAnim");
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        Seconds(1.8);
        Shot("division_up", lang);
        popup->SetActive(false);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

}  // namespace
