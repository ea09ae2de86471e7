// The lobby's panels driven as a player does: settings and the nickname rules, the map choice and
// the hall's arrows, the strengthen offer, achievements by tier, the guided task claim, the
// top-bar gift box, the tabs and the division-rules popup.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "data/profile/GameData.h"
#include "LobbyPanelsFixture.h"
#include "data/profile/GameData.h"
#include "engine/device/Clock.h"
#include "engine/device/Screen.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundContent.h"
#include "framework/sound/SoundPlay.h"
#include "lobby/SettingPanel.h"
#include "LobbyPanelsFixture.h"

using engine::PlayerPrefs;

namespace {
// Path of the settings card relative to the panels' root. `Panel` takes it as it stands, while
// `TapPath`, `TextAt` and `Active` need the full path, so the tests put
// `Dialog/DialogRoot/NormalUI/` in front of it for those.
const std::string kSettings = "SettingPanelNew/Card/";
}

// One name lives in four places: the `AccountData` static, the `nickName` pref, the input field
// and the card's label. The test holds all four to the last accepted name after every row, so a
// refusal that reverts only some of them fails.
TEST_F(LobbyPanelsTest, RefusedNicknamesShowTheToastAndKeepTheOldName) {
    store->SetString("nickName", "Racer");
    EnterLobby();
    TapPath("HallCanvas/MainPanel/SideButtons/settingBtn");
    engine::GameObject* field = Panel(kSettings + "settingNickName");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<engine::InputField>();
    struct Row {
        const char* name;
        bool accepted;
    };
    // The six refused rows come first, so each of them is compared with the stored "Racer"; the
    // two accepted rows then move `current` on. The last name is 16 characters but 48 bytes in
    // UTF-8, so a limit counted in bytes would wrongly refuse it. The bytes E3 80 80 are the
    // full-width space, which must be refused like the ASCII one.
    const Row rows[] = {
        {"a b", false},
        {"", false},
        {"<b>boss</b>", false},
        {"tab\there", false},
        {"全角\xE3\x80\x80空格", false},
        {"ABCDEFGHIJKLMNOPQ", false},          // 17 characters
        {"Speedy_7", true},
        {"十六个字的名字十六个字的名字十六", true},  // 16 characters, more bytes
    };
    std::string current = "Racer";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        input->SetText(r.name);
        // The end of an edit is raised by hand with the same text, since no keyboard is driven
        // here. The name check and the restoring of the field are expected to hang on this event.
        input->onEndEdit.Invoke(r.name);
        if (r.accepted) current = r.name;
        else EXPECT_EQ(LastToast(), "Name modification failed");
        EXPECT_EQ(AccountData::nickName, current);
        EXPECT_EQ(PlayerPrefs::GetString("nickName"), current);
        // A refused text must not stay in the field: it goes back to the name in force. For
        // example, after "a b" the field reads "Racer" again.
        EXPECT_EQ(input->text(), r.accepted ? std::string(r.name) : current);
        EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/" + kSettings + "nickName"), current);
    }
    // Back with a blank in the field restores it and stays; the next press closes.
    input->SetTextWithoutNotify("x y");
    // The first press meets "x y", which breaks the blank rule, so it only puts the name back.
    // That leaves a valid name in the field, and the second press can then close the panel.
    TapPath("Dialog/DialogRoot/NormalUI/" + kSettings + "backBtn");
    EXPECT_TRUE(Active("Dialog/DialogRoot/NormalUI/SettingPanelNew"));
    EXPECT_EQ(input->text(), current);
    TapPath("Dialog/DialogRoot/NormalUI/" + kSettings + "backBtn");
    EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/SettingPanelNew"));
}

// Covers relabelling without reopening anything: the settings card is on screen and the hall is
// behind it when the language changes, and both must show the new words straight away.
TEST_F(LobbyPanelsTest, EnglishRelabelsTheSettingsAndTheHallMapNameAtOnce) {
    // Map 2 is the one whose name is compared in both languages. It is stored before the lobby is
    // entered, so the hall's first label already shows it.
    store->SetInt("curMapIndex", 2);
    EnterLobby(0);
    EXPECT_EQ(TextAt("HallCanvas/MainPanel/startBtnN/curMapNameTxt"), "海滨小镇");
    TapPath("HallCanvas/MainPanel/SideButtons/settingBtn");
    const std::string p = "Dialog/DialogRoot/NormalUI/" + kSettings;
    EXPECT_EQ(TextAt(p + "Header/titleTxt"), "设置");
    EXPECT_EQ(TextAt(p + "musicBtn/openBg/openTxt"), "开");
    // The value is set on the dropdown itself instead of tapping through its list. The change has
    // to reach the dropdown's listeners, because the pref and all the labels below are checked
    // with no frame or tap in between.
    Panel(kSettings + "dropdownLanguage")->GetComponent<engine::Dropdown>()->SetValue(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
    EXPECT_EQ(TextAt(p + "Header/titleTxt"), "setting");
    EXPECT_EQ(TextAt(p + "setting_04"), "Music");
    EXPECT_EQ(TextAt(p + "musicBtn/openBg/openTxt"), "Open");
    EXPECT_EQ(TextAt(p + "txtSetting_06"), "Language");
    EXPECT_EQ(TextAt("HallCanvas/MainPanel/startBtnN/curMapNameTxt"), "SeasideTown");
}

// The hall's arrows and the map panel both change `curMapIndex`. The test goes from one to the
// other to show that they share that index, and that an arrow is hidden where there is no map left
// on its side.
TEST_F(LobbyPanelsTest, TheArrowsStepFromTheMapChosenInTheMapPanel) {
    EnterLobby();
    const std::string arrows = "HallCanvas/MainPanel/MapArrows/";
    EXPECT_FALSE(Active(arrows + "mapLeftBtn"));
    EXPECT_TRUE(Active(arrows + "mapRightBtn"));
    TapPath("HallCanvas/MainPanel/startBtnN");
    // The label keeps its crown text even when it is not shown, so its text is compared here and
    // its visibility is checked separately in the loop below.
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/MapPanel/Card/Map_1/UnLockText"), "You need to collect 110 crown to unlock.");
    for (int i = 1; i <= ArenaCatalogue::Get().ArenaCount(); ++i) {  // every map is open: none claims to need crowns
        std::string entry = "Dialog/DialogRoot/NormalUI/MapPanel/Card/Map_" + std::to_string(i);
        EXPECT_FALSE(Active(entry + "/LockShade")) << i;
        EXPECT_FALSE(Active(entry + "/UnLockText")) << i;
    }
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/MapPanel/Card/Map_3/MapNameBg/NameTxt"), "RobotFactory");
    // Puts the map guide at step 2 while the panel is already open. Choosing a map must then move
    // it on to 3, as well as store the map and close the panel.
    store->SetInt("mapYinDao", 2);
    TapPath("Dialog/DialogRoot/NormalUI/MapPanel/Card/Map_2");
    EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/MapPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("curMapIndex"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("mapYinDao"), 3);
    EXPECT_EQ(TextAt("HallCanvas/MainPanel/startBtnN/curMapNameTxt"), "SeasideTown");
    TapPath(arrows + "mapRightBtn");
    // The panel chose map 2, so one step right gives 3. Had the arrows kept their own position
    // from the hall's first map, the same tap would have given 2.
    EXPECT_EQ(PlayerPrefs::GetInt("curMapIndex"), 3) << "from the map chosen in the panel, not from the hall's first one";
    EXPECT_FALSE(Active(arrows + "mapRightBtn"));
    // Two steps left from map 3 pass through 2 and end on 1, whose name the hall then shows.
    TapPath(arrows + "mapLeftBtn");
    TapPath(arrows + "mapLeftBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("curMapIndex"), 1);
    EXPECT_EQ(TextAt("HallCanvas/MainPanel/startBtnN/curMapNameTxt"), "halloweenParty");
}

// A stored loss makes the start button show the offer instead of starting the match. The test
// follows the accepting path: take the offer, sit through the ad, close it, and find the flag set,
// the ad counted and one match loaded.
TEST_F(LobbyPanelsTest, AGrantedStrengthenAdStartsOneStrengthenedMatch) {
    store->SetInt("FailCount", 1);
    store->SetInt("curMapIndex", 1);
    EnterLobby();
    // The flag sits on a singleton, so it is cleared here; the true value expected further down
    // can then only come from this ad.
    GameData::Instance()->Stronger = false;
    TapPath("HallCanvas/MainPanel/startBtn");
    ASSERT_TRUE(Active("Dialog/DialogRoot/NormalUI/StrongerPanel"));
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/StrongerPanel/view/Row0/carlist_06"),
              "<color=\"#FFFFFF\">Speed</color> <color=\"#FFFC00\">+50%</color>");
    // Scenes loaded on the way into the lobby may already be in the list, so the match is counted
    // as growth from here.
    size_t before = scenes.size();
    TapPath("Dialog/DialogRoot/NormalUI/StrongerPanel/view/common_08/receiveBtn");
    ASSERT_NE(host->overlay(), nullptr);
    // The overlay is kept running just past its full rewarded length before its button is pressed,
    // so that the close counts as a watched ad.
    Seconds(engine::HostAdOverlay::kRewardedSeconds + 0.1);
    host->overlay()->gameObject()->GetComponentInChildren<engine::Button>()->Press();
    Frames(4);
    EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/StrongerPanel"));
    EXPECT_TRUE(GameData::Instance()->Stronger);
    // Entry 4 of the tasks and of the achievements both advance through a watched ad. The
    // declining test below expects the task to stay at 0.
    EXPECT_EQ(AccountData::GetTask(4), 1);
    EXPECT_EQ(AccountData::GetAchieve(4), 1);
    ASSERT_EQ(scenes.size(), before + 1) << "the match starts once";
    // The scene name is `MyMap_` followed by the chosen map's index, here the 1 stored at the top.
    EXPECT_EQ(scenes.back(), "MyMap_1");
}

// The counterpart of the granted ad: closing the offer still starts a match, but without the flag
// and without counting an ad.
TEST_F(LobbyPanelsTest, DecliningTheOfferStartsAnOrdinaryMatch) {
    store->SetInt("FailCount", 1);
    EnterLobby();
    GameData::Instance()->Stronger = false;
    TapPath("HallCanvas/MainPanel/startBtn");
    TapPath("Dialog/DialogRoot/NormalUI/StrongerPanel/box_10");
    Frames(3);
    EXPECT_FALSE(GameData::Instance()->Stronger);
    EXPECT_EQ(AccountData::GetTask(4), 0);
    ASSERT_FALSE(scenes.empty());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The map index was not set in this test, so only the prefix is compared.
    EXPECT_EQ(scenes.back().rfind("MyMap_", 0), 0u);
}

// One achievement is taken through its three tiers. The payments are 20, 50 and 100 diamonds, so
// the balance goes 20, 70, 170. The tier index goes 1, 2 and then stays at 2, and `achieve_0`
// marks the whole achievement as finished.
TEST_F(LobbyPanelsTest, AchievementTiersPayInTurnAndTheLastClaimIsForGood) {
    store->SetInt("DailyGameCount_achieve", 30);
    EnterLobby();
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
    // Rows are numbered from 1 and stored keys from 0, so the row `achieve_1` belongs to
    // `achieveIndex_0` and `achieve_0`.
    const std::string row = "Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/AchieveCard/achieveContentGrid/achieve_1/";
    EXPECT_TRUE(Active("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn/RedDot"));
    TapPath(row + "receiveBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("achieveIndex_0"), 1);
    EXPECT_EQ(TextAt(row + "titleName"), "Finish 50 games");
    // The count is not used up by a claim: the same 30 games now stand against the second tier's
    // 50. That is also why the red dot goes out below, as 30 is short of 50.
    EXPECT_EQ(TextAt(row + "progress/progressTxt"), "30/50");
    TapPath(row + "receiveBtn");  // disabled until the panel is shown again
    EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), 20);
    EXPECT_FALSE(Active("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn/RedDot"));
    // Later tiers, each claimed from a fresh showing.
    for (auto [count, paid, tier] : {std::tuple{50, 70, 2}, std::tuple{100, 170, 2}}) {
        // The lobby has already loaded the count, so the stored value and the copy in
        // `AccountData` are changed together. With only one of them changed, the two could
        // disagree when the panel reads the progress.
        store->SetInt("DailyGameCount_achieve", count);
        AccountData::dailyGameCount_achieve = count;
        // Going to the hall and back shows the panel anew. Without it the claim button would still
        // be disabled from the previous claim.
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
        TapPath(row + "receiveBtn");
        EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), paid);
        EXPECT_EQ(PlayerPrefs::GetInt("achieveIndex_0"), tier);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("achieve_0"), 1);
    EXPECT_TRUE(Active(row + "shadowObj"));
    // Once the last tier is paid, a shade covers the row. A tap on it only answers with a toast,
    // and the balance stays at 20 + 50 + 100 = 170.
    TapPath(row + "shadowObj");
    EXPECT_EQ(LastToast(), "This achievement has been completed");
    EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), 170);
}

// Adds what the task panel's animations need: finding a row, reading its light's alpha, and
// following the coins of a claim from frame to frame.
class TaskMotion : public LobbyPanelsTest {
protected:
    // Done in the destructor so that it also happens when a failed ASSERT leaves the test early.
    // Otherwise the pinned date would carry over into later tests in the same process.
    ~TaskMotion() override { engine::DeviceClock::UseSystemClock(); }
    static engine::GameObject* Row(const std::string& card, const std::string& row) {
        return Find("Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/" + card + "/" + row);
    }
    static float Alpha(engine::GameObject* row) { return row->FindChild("lightBg")->GetComponent<engine::Image>()->color.a; }
    // The coins of a burst over the panel, by their picture.
    static std::vector<engine::GameObject*> Coins(const std::string& sprite) {
        std::vector<engine::GameObject*> out;
        engine::GameObject* panel = Find("Dialog/DialogRoot/NormalUI/TaskPanelNew");
        // Only the panel's direct children are looked at, so the same picture used deeper down,
        // inside a row for instance, is not taken for a flying coin.
        for (int i = 0; i < panel->childCount(); ++i)
            if (auto* img = panel->GetChild(i)->GetComponent<engine::Image>())
                if (img->sprite == sprite) out.push_back(panel->GetChild(i));
        return out;
    }
    // Claims and follows the coins: how many set out, and how near the nearest came to the target.
    std::pair<size_t, float> Claim(engine::GameObject* row, const std::string& sprite, const std::string& target) {
        Tap(row->FindChild("receiveBtn"));
        // Counted straight after the tap, before the loop below runs any frames, as coins
        // disappear on arrival and a later count could come out lower.
        size_t count = Coins(sprite).size();
        engine::Vector3 to = Find("Dialog/DialogRoot/NormalUI/TaskPanelNew/" + target)->transform()->position();
        // Starts far above any distance on screen. If no coin ever appears it stays there, and the
        // caller's check on the nearest distance fails as well.
        float nearest = 1e9f;
        // Sixty frames make up the one second allowed. Positions are read before each step, so the
        // set-out position is included and a coin's last position before it disappears is still
        // seen.
        for (int f = 0; f < 60; ++f) {
            for (engine::GameObject* c : Coins(sprite)) nearest = std::min(nearest, (c->transform()->position() - to).magnitude());
            Frames(1);
        }
        EXPECT_TRUE(Coins(sprite).empty()) << "every coin arrives within a second";
        return {count, nearest};
    }
};

TEST_F(TaskMotion, AClaimableRowGlowsAndAClaimBurstsCoinsToTheTopBar) {
    // The clock and the stored login date name the same day. Otherwise entering the lobby would
    // count as a new day and clear the daily game count, leaving task 0 with nothing to claim.
    engine::DeviceClock::StartAtLocal(2026, 1, 5, 10, 0, 0);
    store->SetString("LoginTime", "2026/1/5");
    store->SetInt("DailyGameCount", 1);           // task 0 done today
    store->SetInt("DailyGameCount_achieve", 30);  // achievement 0's first tier reached
    EnterLobby();
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
    engine::GameObject* ready = Row("TaskCard/taskContentGrid", "task_1");
    engine::GameObject* busy = Row("TaskCard/taskContentGrid", "task_2");
    float lowest = 1;
    // Keeps the lowest alpha over thirty frames instead of reading the last one, so the check does
    // not depend on which frame the fade reaches its low point.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        lowest = std::min(lowest, Alpha(ready));
    }
    EXPECT_LT(lowest, 0.1f) << "the claimable row's light fades out in half a second";
    EXPECT_FALSE(busy->FindChild("lightBg")->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(busy), 0.8f) << "and only that row's";

    // The coins' targets are the top bar's icons.
    for (auto [target, icon] : {std::pair{"goldTargetPoint", "Gold"}, std::pair{"dialmondTargetPoint", "Diamond"}}) {
        // The target point belongs to the task panel and the icon to the top bar, two separate
        // branches of the scene, so their world positions are compared. If either layout moves
        // alone, coins would fly to the wrong spot and this fails.
        engine::Vector3 at = Find(std::string("Dialog/DialogRoot/NormalUI/TaskPanelNew/") + target)->transform()->position();
        engine::Vector3 shown = Find(std::string("Dialog/TipDialogRoot/Menu/TopIconParent/TopBar/") + icon + "/Icon")->transform()->position();
        EXPECT_LT((at - shown).magnitude(), 5.0f) << target;
    }
    auto [gold, goldNearest] = Claim(ready, "UI/Icon/Coin", "goldTargetPoint");
    EXPECT_EQ(gold, 10u);
    // The distance is sampled once a frame and a coin vanishes on arriving, so the last position
    // seen can lie a little short of the target. The margin allows for that.
    EXPECT_LT(goldNearest, 60.0f);
    EXPECT_FALSE(ready->FindChild("lightBg")->activeSelf());
    // Two readings ten frames apart must be equal. A fade that was hidden but still running would
    // change the alpha between them.
    float after = Alpha(ready);
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(ready), after) << "a claimed row's fade stops";
    auto [diamonds, diamondNearest] = Claim(Row("AchieveCard/achieveContentGrid", "achieve_1"), "UI/Icon/Diamond", "dialmondTargetPoint");
    EXPECT_EQ(diamonds, 10u);
    EXPECT_LT(diamondNearest, 60.0f);
    // The ten coins are only the picture of the payment: task 0 pays 1000 gold once and the first
    // achievement tier 20 diamonds once, however many coins fly.
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("diamondNum"), 20);
}

// Raises the guide's delegate directly, without tapping the guide's button, for an unclaimed and
// an already claimed task 0. Only the unclaimed pass may pay 1000, and both must end with `task_0`
// at 1.
TEST_F(LobbyPanelsTest, TheGuidedClaimOfTaskZeroPaysOnlyWhileUnclaimed) {
    for (int claimed : {0, 1}) {
        SCOPED_TRACE(claimed);
        store->SetInt("task_0", claimed);
        // Gold is put back to 0 in each pass, so the 1000 paid in the first cannot be mistaken for
        // a payment in the second.
        store->SetInt("Gold", 0);
        store->SetInt("curYinDaoIndex", 2);
        EnterLobby();
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
        TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
        FrameWork::DelegateMgr::Instance()->yinDaoAnim_TaskPanel.Invoke();
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), claimed ? 0 : 1000);
        EXPECT_EQ(PlayerPrefs::GetInt("task_0"), 1);
        FrameWork::DelegateMgr::Instance()->yinDaoAnim_TaskPanel.Invoke();
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), claimed ? 0 : 1000) << "never twice";
    }
}

// The same claim as above, this time through the guide's own buttons. The step index leads: at 2
// the task button shows, claiming moves it to 3 and shows the back button, and that one moves it
// to 4 and closes the panel.
TEST_F(LobbyPanelsTest, TheTaskPanelsWalkthroughClaimsTaskZeroOnceThenLeadsBackToTheHall) {
    const std::string panel = "Dialog/DialogRoot/NormalUI/TaskPanelNew/";
    const std::string tabs = "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/";
    // A button counts as usable only if it exists, is active together with all its parents, and
    // accepts presses. A missing object gives false instead of a crash.
    auto usable = [&](const std::string& path) {
        engine::GameObject* g = Find(path);
        auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
        return b && g->activeInHierarchy() && b->interactable();
    };
    // Twice in one run, the second time with task 0 already claimed: its buttons work again
    // whenever their guide shows, and the claim pays only the first time.
    store->SetInt("Gold", 0);
    EnterLobby();
    for (int pass : {0, 1}) {
        SCOPED_TRACE(pass);
        // Rewinds the guide to its claiming step. Gold and `task_0` are left as they are, so the
        // second pass meets a claimed task and must still move on to step 3 while the gold stays
        // at 1000.
        PlayerPrefs::SetInt("curYinDaoIndex", 2);
        TapPath(tabs + "hallMenuBtn");
        TapPath(tabs + "taskMenuBtn");
        Frames(2);
        ASSERT_TRUE(usable(panel + "YinDaoTask/yinDao_taskBtn"));
        EXPECT_FALSE(Active(panel + "YinDaoBack"));
        TapPath(panel + "YinDaoTask/yinDao_taskBtn");
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("curYinDaoIndex"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("task_0"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1000) << "paid once";
        EXPECT_EQ(AccountData::GetTask(0), 1);
        EXPECT_FALSE(Active(panel + "YinDaoTask"));
        ASSERT_TRUE(usable(panel + "YinDaoBack/yinDao_backBtn"));
        TapPath(panel + "YinDaoBack/yinDao_backBtn");
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("curYinDaoIndex"), 4);
        EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/TaskPanelNew"));
    }
}

TEST_F(LobbyPanelsTest, TheTopBarBubblesToggleAndTheRulesPopupRestoresTheMenu) {
    EnterLobby();
    const std::string top = "Dialog/TipDialogRoot/Menu/TopIconParent/";
    // The bar closes the screen's top edge, and the tasks tab begins under it.
    auto strip = engine::UI::ScreenRect(Find(top + "TopBar/Strip"));
    ASSERT_TRUE(strip);
    // Screen y grows upwards: the bar's upper edge has to reach the screen height, and the task
    // card's upper edge must not rise above the bar's lower one.
    EXPECT_GE(strip->yMax(), float(engine::Screen::height()));
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
    auto tasks = engine::UI::ScreenRect(Find("Dialog/DialogRoot/NormalUI/TaskPanelNew/BG/Viewport/TaskCard"));
    ASSERT_TRUE(tasks);
    EXPECT_LE(tasks->yMax(), strip->yMin());
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
    TapPath(top + "TopBar/Gold/InfoBtn");
    EXPECT_TRUE(Active(top + "goldTip"));
    // Every coloured word of the tip reads on the white bubble (contrast of at least 3:1).
    auto luminance = [](engine::Color c) {
        // Turns a stored colour channel into linear light before the weighted sum is taken, as
        // contrast is defined on linear values.
        auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    for (const auto& run : engine::TextMarkup::ParseRuns(TextAt(top + "goldTip/Text"))) {
        if (run.hasColor) {
            // White has luminance 1, which gives 1.05 over the colour's own luminance plus 0.05; a
            // ratio of 3 therefore allows at most 0.30. Pure red, at 0.2126, gives about 4.0 and
            // passes, while pure green, at 0.7152, gives about 1.4 and fails.
            EXPECT_GE(1.05f / (luminance(run.color) + 0.05f), 3.0f) << run.text;
        }
    }
    TapPath(top + "TopBar/Diamond/InfoBtn");
    // The two tips exclude each other: opening the diamond one closes the gold one, and a second
    // tap on the same button closes its own.
    EXPECT_FALSE(Active(top + "goldTip"));
    EXPECT_TRUE(Active(top + "diamondTip"));
    TapPath(top + "TopBar/Diamond/InfoBtn");
    EXPECT_FALSE(Active(top + "diamondTip"));

    // The gold tip is opened again before the popup so that the last line can show it does not
    // come back along with the menu.
    TapPath(top + "TopBar/Gold/InfoBtn");
    FrameWork::DelegateMgr::Instance()->backToMainPanel.Invoke();
    UIMgr::Instance()->OpenUI("DwRulePanel", false, false);
    Frames(1);
    EXPECT_TRUE(Active(top + "TopBar"));
    EXPECT_FALSE(Active("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar"));
    EXPECT_FALSE(Active("ModelGroup/HallCar_0"));
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/DwRulePanel/Card/Header/level_01"), "Division rules");
    TapPath("Dialog/DialogRoot/NormalUI/DwRulePanel/Card/closeBtn");
    EXPECT_TRUE(Active("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar"));
    EXPECT_TRUE(Active("ModelGroup/HallCar_0"));
    EXPECT_FALSE(Active(top + "goldTip"));
}

// A tap on the top bar, a box slot or a popup's close answers with the click.
TEST_F(LobbyPanelsTest, TapsOnTheTopBarSlotsAndPopupsClick) {
    // Sound content is registered before the lobby is entered and sound is switched on after it,
    // so that the taps have an effect to play.
    RegisterSoundContent(world);
    // A box waiting in slot 0 gives that slot the tip which one of the cases taps.
    store->SetString("boxState", "1_0_0_0");
    EnterLobby();
    AccountData::SetSoundEnabled(true);
    // Effects play on pooled players; a tap's click is one more of them playing.
    auto clicks = [] {
        int n = 0;
        // Inactive players are searched too, and those without an audio source are passed over.
        // Anything else that is playing is in both counts, so only the difference matters.
        for (SoundPlay* p : engine::FindObjectsOfType<SoundPlay>(true))
            if (auto* source = p->mAudioPlayer.get()) n += source->isPlaying();
        return n;
    };
    const std::string top = "Dialog/TipDialogRoot/Menu/TopIconParent/TopBar/";
    auto open = [](const char* panel) { return [panel] { UIMgr::Instance()->OpenUI(panel, false, false); }; };
    struct Case {
        std::string tap;
        std::function<void()> before;
    };
    // The order matters: the tap on the gold AddBtn opens the ad gift box that the next case
    // closes. The last two popups have no such tap before them, so they are opened through
    // `before`.
    for (const Case& c : {Case{top + "Gold/InfoBtn", {}}, Case{top + "Diamond/InfoBtn", {}}, Case{top + "Gold/AddBtn", {}},
                          Case{"Dialog/DialogRoot/NormalUI/HallAdvertiseTipKuang/Card/closeBtn", {}},
                          Case{"HallCanvas/MainPanel/allBoxsParent/BoxBG_0/boxEmpty/clickTip", {}},
                          Case{"Dialog/DialogRoot/NormalUI/DwRulePanel/Card/closeBtn", open("DwRulePanel")},
                          Case{"Dialog/DialogRoot/NormalUI/RankPanel/BG/closeBtn", open("RankPanel")}}) {
        if (c.before) c.before();
        // The pause also lets any sound made by opening the popup run out. If an old click ended
        // during the tap, it would cancel the new one in the count.
        Seconds(1.0);  // the last click has ended
        int before = clicks();
        TapPath(c.tap);
        EXPECT_GT(clicks(), before) << c.tap;
    }
}

TEST_F(LobbyPanelsTest, TheDivisionLevelUpPopupFlipsToTheNewDivisionAndThenOpensTheWaitingBox) {
    store->SetInt("skinCarDwLevel_0", 6);
    EnterLobby();
    // Both values are set before the popup is activated, as activation starts the flip from the
    // old level. The second one marks a box prompt as waiting.
    AccountData::lastLevel = 5;
    AccountData::openBoxTipPanel = true;
    engine::GameObject* popup = Find("NormalUI_Other/UpLevelAnim");
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    Frames(1);
    EXPECT_EQ(TextAt("NormalUI_Other/UpLevelAnim/upLevelAnimPar/dWTxt"), "V");
    EXPECT_FALSE(Active("NormalUI_Other/UpLevelAnim/upLevelAnimPar/dWIconNew"));
    auto* close = Find("NormalUI_Other/UpLevelAnim/closeBtn")->GetComponent<engine::Button>();
    Seconds(0.7);
    EXPECT_TRUE(Active("NormalUI_Other/UpLevelAnim/upLevelAnimPar/dWIconNew"));
    EXPECT_EQ(TextAt("NormalUI_Other/UpLevelAnim/upLevelAnimPar/dWTxtNew"), "I");
    // At about 0.7 seconds the new badge is up but the popup cannot be closed yet. A second later
    // the division's name is shown and the button works.
    EXPECT_FALSE(close->IsInteractable());
    Seconds(1.0);
    EXPECT_EQ(TextAt("NormalUI_Other/UpLevelAnim/curDwTxt"), "Bronze 1");  // in the player's language
    EXPECT_TRUE(Active("NormalUI_Other/UpLevelAnim/curDwTxt"));
    EXPECT_TRUE(close->IsInteractable());
    EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/BoxTipPanel")) << "the box prompt waits for the popup";
    close->Press();
    Frames(1);
    EXPECT_FALSE(popup->activeSelf());
    // Closing uses up the waiting mark as it opens the prompt, so the same box is not announced
    // again by a later popup.
    EXPECT_FALSE(AccountData::openBoxTipPanel);
    EXPECT_TRUE(Active("Dialog/DialogRoot/NormalUI/BoxTipPanel"));
}

TEST_F(LobbyPanelsTest, TheCarOpensItsScreenFromTheHallButNotWhileTheTasksAreShown) {
    EnterLobby();
    // The tasks are visited first on purpose: their tab switches the car's button off, so the tap
    // below also shows that returning to the hall switches it on again.
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/hallMenuBtn");
    EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/TaskPanelNew"));
    TapPath("HallCanvas/MainPanel/hallCarBtn");
    EXPECT_TRUE(Active("Dialog/DialogRoot/NormalUI/SkinPanel"));
    EXPECT_TRUE(AccountData::intoSkinPanelIsHall);
    EXPECT_EQ(AccountData::curPanelIndex, 2);
    EXPECT_FALSE(Active("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar"));
    // With the tasks tab open the car's button is off.
    UIMgr::Instance()->CloseUI("SkinPanel");
    // The panel was closed directly, not through its own back button, so the panel index and the
    // menu bars are put back to the hall's state by hand before the tab is tapped.
    AccountData::curPanelIndex = 0;
    FrameWork::DelegateMgr::Instance()->settingMenuState.Invoke(true, true);
    TapPath("Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/taskMenuBtn");
    EXPECT_FALSE(Find("HallCanvas/MainPanel/hallCarBtn")->GetComponent<engine::Image>()->enabled());
}

// The garage grid's own back button leaves the lobby as the hall tab would: the garage tab opens
// the grid again and the hall car takes taps.
TEST_F(LobbyPanelsTest, AfterTheGarageGridsBackButtonTheGarageTabOpensItAgain) {
    const std::string tabs = "Dialog/TipDialogRoot/Menu/DownBtnParent/TabBar/";
    EnterLobby();
    // The second round is the real check: if the back button left the lobby believing the garage
    // was still open, the tab tap at its start would not bring the grid up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapPath(tabs + "skinMenuBtn");
        ASSERT_TRUE(Active("Dialog/DialogRoot/NormalUI/GaragePanelNew"));
        TapPath("Dialog/DialogRoot/NormalUI/GaragePanelNew/Header/BackBtn");
        Frames(2);
        EXPECT_FALSE(Active("Dialog/DialogRoot/NormalUI/GaragePanelNew"));
        EXPECT_EQ(AccountData::curPanelIndex, 0);
        EXPECT_TRUE(Find("HallCanvas/MainPanel/hallCarBtn")->GetComponent<engine::Image>()->enabled());
    }
}

// The star tip stands clear of the settings button and closes with the lobby's other tip frames.
TEST_F(LobbyPanelsTest, TheStarTipLeavesTheSettingsButtonFreeAndClosesWithTheOtherTips) {
    const std::string tip = "HallCanvas/MainPanel/StarTipKuang";
    // Each closer is run against a freshly opened tip. The map panel comes last because it stays
    // open and would cover the star box for a further round.
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"a tap on the hall's background", [] { Find("HallCanvas/MainPanel/bgBtn")->GetComponent<engine::Button>()->Press(); }},
        {"the map panel opening", [this] { TapPath("HallCanvas/MainPanel/startBtnN"); }},
    };
    EnterLobby();
    for (const auto& [what, close] : closers) {
        SCOPED_TRACE(what);
        TapPath("HallCanvas/MainPanel/StarBox");
        ASSERT_TRUE(Active(tip));
        engine::GameObject* settings = Find("HallCanvas/MainPanel/SideButtons/settingBtn");
        auto centre = engine::UI::ScreenCenter(settings);
        ASSERT_TRUE(centre);
        // Being visible is not enough: the button's centre must also be hit by a tap while the tip
        // is open, which fails if the tip's frame lies over it.
        EXPECT_TRUE(engine::UI::IsReachable(settings, *centre));
        close();
        Frames(1);
        EXPECT_FALSE(Active(tip));
    }
}
