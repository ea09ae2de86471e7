// The persistent menu root: menus before the tutorial, the play-time counter, the once-a-second
// box tick, and what greets the player back from a match.
#include "LobbyFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/panels/DialogHierarchy.h"

using engine::GameObject;
using engine::PlayerPrefs;

class MenuRootTest : public LobbyTest {
protected:
    MenuRootTest() {
        // The car-or-skin offer as a built screen, so that the root's choice can be seen.
        world.resources().RegisterTemplate("Prefabs/Dialog/WatchADGetCarOrSkinPanel",
                                           [](GameObject& g) { g.AddComponent<engine::RectTransform>(); });
        FrameWork::RegisterDialogTemplates(world.resources());
    }
    GameObject* Menu() { return Find("Dialog/TipDialogRoot/Menu"); }
};

TEST_F(MenuRootTest, BeforeTheTutorialTheMenusStayHidden) {
    for (int played : {0, 1}) {
        store->SetInt("myGuidenceIsPlay", played);
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);  // a fresh run reaches the lobby again
        if (GameObject* m = Menu()) GameObject::Destroy(m);
        Frames(3);
        EnterLobby();
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Find("Dialog/TipDialogRoot/Menu/TopIconParent")->activeSelf(), played == 1);
        EXPECT_EQ(Find("Dialog/TipDialogRoot/Menu/DownBtnParent")->activeSelf(), played == 1);
    }
}

TEST_F(MenuRootTest, PlayTimeCountsTo600AndWaitsForTheAwardToResetIt) {
    store->SetFloat("currentTime", 599.9f);
    EnterLobby();
    Seconds(0.5);
    float stopped = PlayerPrefs::GetFloat("currentTime");
    EXPECT_GE(stopped, 600.0f);
    Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetFloat("currentTime"), stopped) << "no more counting past the target";
    PlayerPrefs::SetFloat("currentTime", 0);  // the award was taken
    Seconds(1);
    EXPECT_NEAR(PlayerPrefs::GetFloat("currentTime"), 1.0f, 0.05f);
}

// The award fills while the hall is away (a match, the result screen) and waits, saved full,
// until it is taken; a time saved past the target by an older run is an award too.
TEST_F(MenuRootTest, AnAwardEarnedAwayFromTheHallIsKeptUntilItIsTaken) {
    const std::string timer = "HallCanvas/MainPanel/SideButtons/SkillCooling/onlineRewardTimerTxt";
    for (float stored : {599.9f, 600.01544f}) {
        SCOPED_TRACE(stored);
        store->SetFloat("currentTime", stored);
        EnterLobby();
        SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
        Seconds(1);
        EXPECT_EQ(PlayerPrefs::GetFloat("currentTime"), 600.0f);
        EnterLobby();
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetFloat("currentTime"), 600.0f);
        EXPECT_EQ(Find(timer)->GetComponent<engine::Text>()->text(), "Receive");
        EXPECT_TRUE(Find("HallCanvas/MainPanel/SideButtons/SkillCooling/onlineRewardBtn")->GetComponent<engine::Button>()->IsInteractable());
    }
}

TEST_F(MenuRootTest, TheBoxTimersTickOnceASecondInEveryScene) {
    EnterLobby();
    int ticks = 0;
    FrameWork::DelegateMgr::Instance()->updateBoxTimerTxt.Add([&ticks] { ++ticks; });
    Seconds(3.0);
    EXPECT_EQ(ticks, 3);
    SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
    Seconds(2.0);
    EXPECT_EQ(ticks, 5);
}

TEST_F(MenuRootTest, BackFromAMatchTheCarOfferFollowsTheMatchCount) {
    EnterLobby();
    for (auto [matches, offered] : {std::pair{1, true}, {2, true}, {3, false}, {4, true}, {5, false}}) {
        SCOPED_TRACE(matches);
        Mgr().CloseUI("WatchADGetCarOrSkinPanel");
        AccountData::gameTimes = matches;
        AccountData::playEndGetBoxAnim = false;
        FrameWork::DelegateMgr::Instance()->endGetBoxAnim.Invoke();
        EXPECT_EQ(Mgr().GetOpenUI("WatchADGetCarOrSkinPanel") != nullptr, offered);
    }
    // A won box shows its arrival instead; without the arrival's canvas nothing opens at all.
    Mgr().CloseUI("WatchADGetCarOrSkinPanel");
    AccountData::gameTimes = 2;
    AccountData::playEndGetBoxAnim = true;
    FrameWork::DelegateMgr::Instance()->endGetBoxAnim.Invoke();
    EXPECT_EQ(Mgr().GetOpenUI("WatchADGetCarOrSkinPanel"), nullptr);
}

TEST_F(MenuRootTest, AWonBoxAnnouncedBeforeTheHallIsBuiltFliesInOnceItIs) {
    store->SetString("boxState", "0_1_0_0");
    EnterLobby();
    SceneMgr::Instance()->ChangeScene("MyMap_1", nullptr);
    Frames(3);
    ASSERT_EQ(Find("HallCanvas/MainPanel"), nullptr);
    // Leaving the result screen: the overlay opens and closes within the call, before the lobby
    // scene is even requested.
    AccountData::playEndGetBoxAnim = true;
    AccountData::curGetBoxPos = 1;
    AccountData::loadTime = 2;
    FrameWork::DelegateMgr::Instance()->loadPanelAnim.Invoke();
    SceneMgr::Instance()->ChangeScene("GameMain", nullptr);
    Frames(3);
    GameObject* flight = Find("Canvas_EndGetBoxAnim/BG_EndAnim/EndGetBoxAnim");
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->activeSelf());
    Seconds(3.5);
    EXPECT_FALSE(flight->activeSelf());
    EXPECT_TRUE(Find("HallCanvas/MainPanel/allBoxsParent/BoxBG_1/boxEmpty/clickTip")->activeInHierarchy());
    EXPECT_FALSE(AccountData::playEndGetBoxAnim);
}
