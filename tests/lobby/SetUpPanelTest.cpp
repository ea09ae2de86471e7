// The small language chooser: a button stores its language, every screen follows it, and the
// chooser closes.
#include <tuple>

#include "LobbyFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

class SetUpPanelTest : public LobbyTest {};

TEST_F(SetUpPanelTest, EitherButtonSwitchesEveryScreenStoresTheChoiceAndCloses) {
    EnterLobby(0);
    auto text = [this](const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("HallCanvas/MainPanel/startBtn/main_01"), "开始");
    int relabels = 0;
    FrameWork::DelegateMgr::Instance()->changeLanguage.Add([&relabels] { ++relabels; });
    const std::string panel = "Dialog/DialogRoot/NormalUI/SetUpPanel";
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
        Frames(1);
        EXPECT_EQ(text("HallCanvas/MainPanel/startBtn/main_01"), start);
    }
    EXPECT_EQ(relabels, 2);
}
