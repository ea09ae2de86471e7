// The draw screen and the open-now prompt, driven through the panel manager and the ad stages.
#include "data/profile/AccountData.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "engine/ui/Button.h"
#include "garage/BoxChouJiangPanel.h"
#include "garage/CarStore.h"
#include "garage/GarageFixture.h"

namespace {

using K = DataSaveKeyValues;

class BoxScreens : public GarageTest {
protected:
    // Looks the panel up afresh on each call and gives null once it is no longer open, so the
    // tests also use it to check whether the draw opened.
    BoxChouJiangPanel* Draw() {
        engine::GameObject* g = Mgr().GetOpenUI("BoxChouJiang");
        return g ? g->GetComponent<BoxChouJiangPanel>() : nullptr;
    }
    // Asks for activity in the hierarchy, so a button under a hidden parent counts as not shown.
    bool GetShown() {
        auto* p = Draw();
        return p && p->getBtn && p->getBtn->gameObject()->activeInHierarchy();
    }
};

TEST_F(BoxScreens, DrawIsSavedInTheFrameItOpensAndAnEarlyCloseKeepsIt) {
    EnterLobby();
    AccountData::boxOpenPos = 0;
    Mgr().OpenUI("BoxChouJiang", false, false);
    // Before any frame: the whole draw is in the profile.
    EXPECT_EQ(AccountData::gold, 1000);
    EXPECT_EQ(Int("Car_1"), 1);
    EXPECT_EQ(Int("skinCarExp_1"), 15);
    EXPECT_EQ(Int(K::firstLogin), 1);
    Frames(2);
    EXPECT_FALSE(GetShown());  // the box is still opening
    Mgr().CloseUI("BoxChouJiang");
    Seconds(5);  // a late step or reveal would pay again
    EXPECT_EQ(AccountData::gold, 1000);
    EXPECT_EQ(Int("skinCarExp_1"), 15);
    // The car won became the current car on closing.
    EXPECT_EQ(Int(K::curCarID), 1);
    // The skin id counts five skins to a car: car 1 with skin 0 gives 1 * 5 + 0 = 5.
    EXPECT_EQ(Int(K::curCarSkinID), 5);
    EXPECT_EQ(AccountData::boxOpenPos, -1);
}

// The waits add up: the first icon is checked at 1.3 s, the second at 2.8 s, and the car with its
// collect button at 4.8 s. Changing one step's length shifts the later checks.
TEST_F(BoxScreens, StepsPlayOutInTheLobbyAndEndWithTheRevealAndCollect) {
    EnterLobby();
    AccountData::boxOpenPos = 0;
    Mgr().OpenUI("BoxChouJiang", false, false);
    auto* p = Draw();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->curCamera);  // the model area was made
    Seconds(1.3);                // the box's opening
    EXPECT_TRUE(p->allShowIcons[0]->activeSelf());
    EXPECT_FALSE(p->allShowIcons[1]->activeSelf());
    Seconds(1.5);
    EXPECT_TRUE(p->allShowIcons[1]->activeSelf());
    EXPECT_FALSE(GetShown());
    Seconds(2.0);  // the reveal of car 1, then the collect button
    ASSERT_TRUE(p->curCarMode);
    EXPECT_TRUE(p->curCarMode->activeSelf());
    EXPECT_EQ(p->curCarMode->name(), "BoxCar_1");
    EXPECT_TRUE(GetShown());
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BoxChouJiang/TitleTxt")->text(), "恭喜获得新车");
    Tap(p->getBtn->gameObject());
    EXPECT_FALSE(Mgr().GetOpenUI("BoxChouJiang"));
}

// EnterLobby is left out on purpose, so there is no model area to play the steps in and one frame
// is enough for the button and both icons.
TEST_F(BoxScreens, WithoutModelAreaEverythingShowsAtOnce) {
    SetInt(K::firstLogin, 1);
    AccountData::firstOpenBox = 1;
    Mgr().OpenUI("BoxChouJiang", false, true);
    Frames(1);
    EXPECT_TRUE(GetShown());
    EXPECT_TRUE(Draw()->allShowIcons[0]->activeSelf());
    EXPECT_TRUE(Draw()->allShowIcons[1]->activeSelf());
}

class Prompt : public BoxScreens {
protected:
    // Puts a box in slot 1 of the four underscore-separated slots, counted from 0. The state is
    // set both in the store and in AccountData so that the two agree, and the first-box flags are
    // set so the draw is an ordinary one.
    void OpenSlotBox() {
        engine::PlayerPrefs::SetString(K::boxState, "3_2_1_0");
        AccountData::hallBoxState = "3_2_1_0";
        SetInt(K::firstLogin, 1);
        AccountData::firstOpenBox = 1;
        AccountData::curOpenBoxType = 1;
        AccountData::curGetBoxPos = 1;
        AccountData::boxOpenPos = 0;
        Mgr().OpenUI("BoxTipPanel", false, false);
        Seconds(1.2);  // the box and the ad button pop in
    }
    void PressAd() { Tap(Find("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/Card/main_03/AdvertiseBtn")); }
};

TEST_F(Prompt, GrantedAdUsesTheBoxInTheFrameTheDrawOpens) {
    OpenSlotBox();
    PressAd();
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(Str(K::boxState), "3_2_1_0");  // nothing used while the ad plays
    // The grant runs in two stages: the callback closes the prompt at once, and the next frame
    // empties the slot and opens the draw.
    GrantAd([] { FrameWork::DelegateMgr::Instance()->hallAD.Invoke(); });
    EXPECT_FALSE(Mgr().GetOpenUI("BoxTipPanel"));
    int gold = AccountData::gold;
    Frames(1);  // the second stage
    // Only slot 1 is cleared, the one curGetBoxPos named; the other boxes keep their places.
    EXPECT_EQ(Str(K::boxState), "3_0_1_0");
    ASSERT_TRUE(Draw());
    // An ordinary box pays either gold or diamonds, so the sum is compared to cover both outcomes.
    EXPECT_GT(AccountData::gold + AccountData::diamondNum, gold);
    EXPECT_EQ(AccountData::GetTask(4), 1);
}

TEST_F(Prompt, RefusedOrClosedKeepsTheBox) {
    OpenSlotBox();
    PressAd();
    // Dropping the pending request without running its callback stands for an ad that ended with
    // no reward.
    adPending = false;  // refused: the host never reports a reward
    adCallback = nullptr;
    Frames(3);
    Tap(Find("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/main_05"));
    Frames(2);
    EXPECT_FALSE(Mgr().GetOpenUI("BoxTipPanel"));
    EXPECT_FALSE(Draw());
    EXPECT_EQ(Str(K::boxState), "3_2_1_0");
}

TEST_F(Prompt, LimitedTimeBoxShowsItsCountdownAndEndsTheOfferOnGrant) {
    LimitedTimeBoxData::Instance()->LimitedTimeBox_setActive(true);
    AccountData::curOpenBoxType = 3;
    SetInt(K::firstLogin, 1);
    Mgr().OpenUI("BoxTipPanel", false, false);
    // Minutes and seconds are padded to two digits, so 4 and 7 read as 04:07.
    FrameWork::DelegateMgr::Instance()->updateXianShiBaoXiangTipTxt.Invoke(4, 7);
    EXPECT_EQ(TextAt("Dialog/DialogRoot/NormalUI/BoxTipPanel/NotCanGetBox/Card/XianShiTipTxt")->text(), "04:07后宝箱消失");
    Seconds(1.2);
    PressAd();
    // Pressing the button must not end the offer; that waits for the reward, so a refused ad would
    // leave it running.
    EXPECT_TRUE(LimitedTimeBoxData::Instance()->limitedTimeBox_IsActive);
    GrantAd([] { FrameWork::DelegateMgr::Instance()->hallAD.Invoke(); });
    Frames(1);
    EXPECT_FALSE(LimitedTimeBoxData::Instance()->limitedTimeBox_IsActive);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Draw()->result().boxType, 3);
}

TEST_F(Prompt, BoxWonAtMatchEndDrawsAsItsKindWithOtherPanelsLeftOpen) {
    SetInt(K::firstLogin, 1);
    Mgr().OpenUI("EndPanel", false, false);
    AccountData::otherBoxGet = OtherBoxGet::TongBox;
    // Deliberately differs from the match-end box: the draw has to report kind 2, taken from
    // otherBoxGet, and not this 0.
    AccountData::curOpenBoxType = 0;
    Mgr().OpenUI("BoxTipPanel", false, true);
    Seconds(1.2);
    PressAd();
    GrantAd([] { FrameWork::DelegateMgr::Instance()->hallAD.Invoke(); });
    EXPECT_EQ(AccountData::otherBoxGet, OtherBoxGet::TongBox);  // kept for the draw
    Frames(1);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Draw()->result().boxType, 2);
    EXPECT_TRUE(Mgr().GetOpenUI("EndPanel"));
    // The default stands in when the key was not stored. Either way, a match-end box must leave
    // the lobby slots untouched.
    EXPECT_EQ(Str(K::boxState, "0_0_0_0"), "0_0_0_0");
}

}  // namespace
