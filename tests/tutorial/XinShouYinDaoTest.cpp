// The walkthrough's overlays and guided start button on their own: each overlay's button works
// whenever the overlay shows, and the guided start starts one match however often it is shown.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/panels/DialogFixture.h"
#include "tutorial/XinShouYinDaoManager.h"

namespace {

constexpr const char* kRoot = "Dialog/TipDialogRoot/XinShouYinDao/";

class XinShouYinDaoTest : public DialogTest {
protected:
    XinShouYinDaoTest() {
        // The hall the guided start belongs to; an overlay is seen only over its own screen.
        engine::UI::CreateUIObject("MainPanel", engine::GameObject::Create("HallCanvas"));
        XinShouYinDaoManager::Build();
        Frames(1);
    }
    static engine::Button* Btn(const std::string& path) {
        auto* g = engine::GameObject::Find(std::string(kRoot) + path);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    }
    static engine::GameObject* Overlay(const std::string& name) { return engine::GameObject::Find(std::string(kRoot) + name); }
    void Tap(engine::Button* b) {
        auto c = Centre(b->gameObject());
        Press(c);
        Frames(1);
        Release(c);
        Frames(1);
    }
};

TEST_F(XinShouYinDaoTest, EveryOverlayButtonIsThereHiddenWithItsHint) {
    for (const char* path : {"Uplevel/upLevelBtn", "GaragePanelNew/Car_1", "Uplevel_SkinPanel/upLevelBtn", "Use_SkinPanel/useBtn",
                             "xinShou_startGame/StartBtnParentBg/StartBtn"}) {
        ASSERT_TRUE(Btn(path)) << path;
        EXPECT_FALSE(Btn(path)->gameObject()->activeInHierarchy()) << path << " starts hidden";
    }
    auto* hint = engine::GameObject::Find(std::string(kRoot) + "Uplevel/HintCard/hintText1")->GetComponent<engine::Text>();
    EXPECT_EQ(hint->text(), AccountData::FromLanguageSettingTxt("other10"));
}

TEST_F(XinShouYinDaoTest, AButtonDisabledByAnEarlierPassWorksAgainWhenItsOverlayShows) {
    auto* b = Btn("Uplevel/upLevelBtn");
    // What the hall does on a press: the button off, its overlay hidden.
    b->SetInteractable(false);
    Overlay("Uplevel")->SetActive(false);
    // The walkthrough begins again in the same run.
    Overlay("Uplevel")->SetActive(true);
    EXPECT_TRUE(b->interactable());
}

TEST_F(XinShouYinDaoTest, TheGuidedStartAddsOneListenerAndStartsOneMatch) {
    int starts = 0;
    FrameWork::DelegateMgr::Instance()->startGoToMainGameScene.Add([&] { ++starts; });
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->xinShouYinDao_StartGame.Invoke();
    hub->xinShouYinDao_StartGame.Invoke();  // the walkthrough reached its end twice in one run
    Frames(1);
    ASSERT_TRUE(Overlay("xinShou_startGame")->activeInHierarchy());
    Tap(Btn("xinShou_startGame/StartBtnParentBg/StartBtn"));
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Overlay("xinShou_startGame")->activeSelf());
}

}  // namespace
