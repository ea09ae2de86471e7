// Pictures of the lobby's screens in both languages, for a look: build/shots/lobby_*.png.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "support/CutTexts.h"
#include "support/OffscreenShot.h"

#include "LobbyPanelsFixture.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "engine/device/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "tutorial/XinShouYinDaoManager.h"

namespace {

// Walks the lobby in Chinese and English, saves pictures of its screens and fails when a checked
// text is cut off; two of the tests also measure layout, namely line counts, the numeral's place
// on the badge and the walkthrough card's overlaps. SetUp fixes the device clock first, because
// the times Enter stores only make sense against it. Each language pass then calls Enter, works on
// the hall that builds, and ends by changing to MyMap_1, so that the next pass gets a hall built
// in the other language.
class LobbyShots : public LobbyPanelsTest {
protected:
    void SetUp() override {
        dir = ShotDir();
        shot = std::make_unique<OffscreenShot>(world);
        // Must precede Enter: the unlock time stored there, 10:00:00 on this day, is then five
        // minutes past, and the stored sign-in date is yesterday.
        engine::DeviceClock::StartAtLocal(2026, 3, 4, 10, 5, 0);
    }
    // The clock is changed through static calls and outlives the fixture, so it goes back to
    // system time here; otherwise later tests would start on the fixed date.
    void TearDown() override {
        shot.reset();
        engine::DeviceClock::UseSystemClock();
    }
    // Runs two frames before saving, so a tap or an opened panel just before the call has taken
    // effect. Shot("hall", 0) writes lobby_hall_zh.png.
    void Shot(const std::string& name, int lang) {
        Frames(2);
        EXPECT_TRUE(shot->Save(dir + "/lobby_" + name + "_" + (lang == 0 ? "zh" : "en") + ".png"));
        // Every text of the open panels and the menu around them shown whole.
        std::string cut;
        // Cut texts from all three roots are gathered before the one expectation, so a single
        // failure lists every one of them and the test still goes on to its next screen.
        for (const char* layer : {"Dialog/DialogRoot/NormalUI", "Dialog/TipDialogRoot/Menu", "HallCanvas/MainPanel"})
            for (const auto& t : CutTexts(Find(layer))) cut += "\n  " + t;
        EXPECT_TRUE(cut.empty()) << name << " cuts:" << cut;
    }
    // Everything is stored before EnterLobby, which builds the hall from it; a value written
    // afterwards may not reach widgets already filled.
    void Enter(int lang) {
        // One state per box slot, split by underscores. Slot 2 is 0, an empty slot, which is why
        // it alone gets no hallBoxType below.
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
        // The play-time award fills at 600, so 200 leaves the countdown running with 400 seconds
        // to go.
        store->SetFloat("currentTime", 200);
        auto* offer = LimitedTimeBoxData::Instance();
        offer->limitedTimeBox_IsActive = true;
        // Seven minutes ahead of the fixed clock, so the limited-time box is still counting down
        // in the pictures.
        offer->limitedTimeBox_EndTime = int64_t(engine::DeviceClock::NowUtcSeconds()) + 420;
        EnterLobby(lang);
    }
    // Opens a panel by name, without the button that leads to it. Pair it with Close, or the panel
    // stays open in the following pictures.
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

// Takes the highest line index among the laid-out glyphs plus one. A text without glyphs gives 0,
// so a check for exactly one line also fails on an empty text.
int Lines(const engine::Text* t) {
    int lines = 0;
    for (const auto& g : t->LayoutGlyphs()) lines = std::max(lines, g.line + 1);
    return lines;
}

// Corners 0 and 2 are diagonally opposite, so the mean of their heights is the middle of an
// unrotated rectangle.
float MidY(const engine::GameObject* g) {
    auto c = static_cast<engine::RectTransform*>(g->transform())->GetWorldCorners();
    return (c[0].y + c[2].y) * 0.5f;
}

// Compares lower-left corner 0 with upper-right corner 2 on both axes, so it holds for unrotated
// rectangles. The comparisons are strict: spans 0 to 10 and 10 to 20 merely touch and do not count
// as overlapping.
bool Overlap(const engine::GameObject* a, const engine::GameObject* b) {
    auto p = static_cast<engine::RectTransform*>(a->transform())->GetWorldCorners();
    auto q = static_cast<engine::RectTransform*>(b->transform())->GetWorldCorners();
    return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
}

TEST_F(LobbyShots, TheHallsTimerAndMapNameReadOnOneLineAndTheNumeralSitsUnderTheStar) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        Enter(lang);
        Frames(2);
        MainPanel* hall = Find("HallCanvas/MainPanel")->GetComponent<MainPanel>();
        ASSERT_NE(hall, nullptr);
        // The free-gold countdown and the limited-time box's, as Enter leaves them running.
        const std::pair<const char*, const char*> timers[] = {
            {"SideButtons/SkillCooling/onlineRewardTimerTxt", lang ? "after receive" : "后可领取"},
            {"SideButtons/LimitedTimeBox/limitedTimeBoxTime", lang ? "after disappear" : "后消失"}};
        for (const auto& [path, suffix] : timers) {
            engine::GameObject* g = HallPart(path);
            ASSERT_TRUE(g && g->activeInHierarchy()) << path;
            auto* timer = g->GetComponent<engine::Text>();
            // The suffix shows that the countdown is running and in the right language; a finished
            // timer would show another text, which could fit on one line just as well.
            EXPECT_NE(timer->text().find(suffix), std::string::npos) << timer->text();
            EXPECT_EQ(Lines(timer), 1) << timer->text();
            EXPECT_TRUE(CutTexts(g).empty()) << timer->text();
        }
        for (int map = 0; map < 4; ++map) {
            AccountData::curMapIndex = map;
            hall->UpdateMapName(map);
            EXPECT_EQ(Lines(hall->curMapNameTxt.get()), 1) << hall->curMapNameTxt->text();
            EXPECT_TRUE(CutTexts(hall->curMapNameTxt->gameObject()).empty()) << hall->curMapNameTxt->text();
        }
        // The badge's star fills its upper half; the numeral belongs in the point below it.
        engine::GameObject* badge = HallPart("carDwParent/carDw");
        auto corners = static_cast<engine::RectTransform*>(badge->transform())->GetWorldCorners();
        float height = corners[2].y - corners[0].y;
        // World y grows upwards. For a badge 100 high centred on 0, the numeral's middle must lie
        // below -20.
        EXPECT_LT(MidY(hall->dWText->gameObject()), MidY(badge) - 0.2f * height);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

TEST_F(LobbyShots, TheCarScreensWalkthroughCardCoversNoneOfWhatItTalksAbout) {
    const char* covered[] = {"UpSpeedBG", "UpImpactBG", "UpResistanceBG", "SkillBG", "UpLevelBtn", "UseBtn",
                             "SkinLeftBtn", "SkinRightBtn", "Page_0", "carlist_19", "CarDwParent", "Header"};
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        Enter(lang);
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/skinMenuBtn");
        Frames(2);
        TapPath("Dialog/DialogRoot/NormalUI/GaragePanelNew/Viewport/Content/CarItemParent_1/Car_0");
        Frames(2);
        engine::GameObject* screen = Panel("SkinPanel");
        ASSERT_TRUE(screen && screen->activeInHierarchy());
        // The overlays looked up below hang under the XinShouYinDao object, so the walkthrough is
        // built before the loop searches for it.
        XinShouYinDaoManager::Build();
        for (const char* step : {"Uplevel_SkinPanel", "Use_SkinPanel"}) {
            SCOPED_TRACE(step);
            engine::GameObject* walkthrough = Find("Dialog/TipDialogRoot/XinShouYinDao");
            ASSERT_NE(walkthrough, nullptr);
            engine::GameObject* overlay = walkthrough->FindChild(step);
            ASSERT_NE(overlay, nullptr);
            // The step is switched on directly instead of being reached by playing the
            // walkthrough, and is hidden again at the end of the loop so that two cards never
            // share a picture.
            overlay->SetActive(true);
            Frames(2);
            engine::GameObject* card = overlay->FindChild("HintCard");
            for (const char* name : covered) {
                engine::GameObject* part = screen->FindChild(name);
                ASSERT_NE(part, nullptr) << name;
                EXPECT_FALSE(Overlap(card, part)) << name;
            }
            EXPECT_TRUE(CutTexts(card).empty());
            EXPECT_TRUE(shot->Save(dir + "/lobby_walkthrough_" + step + "_" + (lang == 0 ? "zh" : "en") + ".png"));
            overlay->SetActive(false);
        }
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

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
        // A last level of 5 against a stored 6 makes a rise of one division; both are set before
        // the popup is activated.
        AccountData::lastLevel = 5;
        engine::PlayerPrefs::SetInt("skinCarDwLevel_0", 6);
        engine::GameObject* popup = Find("NormalUI_Other/UpLevelAnim");
        ASSERT_NE(popup, nullptr);
        popup->SetActive(true);
        Seconds(1.8);
        // The popup lies under NormalUI_Other, outside the roots that Shot searches for cut texts,
        // so its own texts are only pictured.
        Shot("division_up", lang);
        popup->SetActive(false);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Frames(3);
    }
}

}  // namespace
