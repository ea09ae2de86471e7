// The small language chooser: a button stores its language, every screen follows it, and the
// chooser closes.
#include <tuple>

#include "LobbyFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "support/OffscreenShot.h"

// Opens the chooser over a running lobby through the panel manager and taps its buttons, so one
// press is followed from the button to the stored preference and the hall's own label. The panel
// is opened again for each round because a choice closes it, and each round starts in the language
// the previous one left. A second test renders the same panel to picture files.
class SetUpPanelTest : public LobbyTest {};

TEST_F(SetUpPanelTest, EitherButtonSwitchesEveryScreenStoresTheChoiceAndCloses) {
    EnterLobby(0);
    auto text = [this](const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("HallCanvas/MainPanel/startBtn/main_01"), "开始");
    int relabels = 0;
    FrameWork::DelegateMgr::Instance()->changeLanguage.Add([&relabels] { ++relabels; });
    const std::string panel = "Dialog/DialogRoot/NormalUI/SetUpPanel";
    // The title is the one in use before the press, the start label the one after it: the first
    // round opens in Chinese, so it reads "语言" and ends on "Start".
    for (auto [button, language, start, title] : {std::tuple{"englishBtn", 1, "Start", "语言"}, {"chineseBtn", 0, "开始", "Language"}}) {
        SCOPED_TRACE(button);
        Mgr().OpenUI("SetUpPanel", false, true);
        Frames(1);
        ASSERT_TRUE(Find(panel)->activeSelf());
        EXPECT_EQ(text(panel + "/Card/Header/setting_06"), title) << "titled in the language in use";
        Tap(Find(panel + "/Card/" + button));
        EXPECT_FALSE(Find(panel)->activeSelf());
        EXPECT_EQ(AccountData::language, language);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Language"), language) << "stored at once";
        EXPECT_EQ(MyGuidenceScenceStaticData::language, language);
        // The stored values are checked straight after the tap, but the hall's label is read only
        // after a frame.
        Frames(1);
        EXPECT_EQ(text("HallCanvas/MainPanel/startBtn/main_01"), start);
    }
    // One broadcast for each press: two rounds, two calls.
    EXPECT_EQ(relabels, 2);
}

// The chooser rendered offscreen in both languages (pictures in <build>/shots/, or ARENA_SHOT_DIR).
TEST_F(SetUpPanelTest, PicturesInBothLanguages) {
    const std::string dir = ShotDir();
    OffscreenShot shot(world);
    for (int language : {0, 1}) {
        EnterLobby(language);
        Mgr().OpenUI("SetUpPanel", false, true);
        Seconds(0.5);
        EXPECT_TRUE(shot.Save(dir + (language ? "/setup-en.png" : "/setup-zh.png")));
        Mgr().CloseUI("SetUpPanel");
        Frames(1);
    }
    // The measurer is set through a static call, so one left in place would carry over into later
    // tests of this process.
    engine::TextMeasurer::Set(nullptr);
}
