// A rewarded ad from the request of a screen to the grant, through the desktop host's overlay.
#include "engine/device/Screen.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/ui/UI.h"
#include "platform/AdFixture.h"

using engine::DesktopHost;
using engine::HostAdOverlay;
using Strings = std::vector<std::string>;

namespace {

// Follows a rewarded ad from a screen's request to the grant, using the fixture's event list as
// the record of what was paid. Closing the overlay posts the host's answer, the next frame
// delivers it, and the first-stage events, the requester's callback and the grant follow in that
// order. A table gives the expected events for each position, so the paid and the unpaid paths run
// over the same set. Other tests disturb the path with repeated answers, overlapping requests,
// debug mode, stopped time and a notched screen.
struct Chain {
    ADPosType pos;
    Strings firstStage;
    const char* grant;
};

// The order inside a first stage counts, because whole lists are compared: the loading and end
// panels raise their close event first. The two box positions share the same events.
const Chain kChains[] = {
    {ADPosType::AD_LoadingPanel_StartStrong, {"strongPanelCloseAD", "strongPanelAD"}, "strongPanelEndAD"},
    {ADPosType::AD_EndPanel_GetGold, {"endPanelCloseAD", "endPanelAD"}, "endPanelADCallBack"},
    {ADPosType::AD_HallPanel_OpenBox, {"hallAD"}, "hallADCallBack"},
    {ADPosType::AD_HallPanel_OpenLimitBox, {"hallAD"}, "hallADCallBack"},
    {ADPosType::AD_MenuPanel_GetGold, {"addGoldAdvertiseEndAD"}, "addGoldAdvertiseHallADCallBack"},
    {ADPosType::AD_MenuPanel_GetDiamond, {"addDialmondAdvertiseEndAD"}, "addDialmondAdvertiseHallADCallBack"},
    {ADPosType::AD_SkinPanel_GetCarDebris, {"getCarIconsSkinPanelEndAD"}, "getCarIconsSkinPanelEndADCallBack"},
    {ADPosType::AD_HallPanel_GetRewardWin, {"hallPanelRewardADCallBackIs"}, "hallPanelRewardADCallBack"},
};

// True while some screen's first stage has been paid but its grant has not yet cleared the flag.
// It covers the same seven flags the fixture sets, so a new position with its own flag belongs
// here too.
bool AnyFlag() {
    return AccountData::receiveCallBackIs_StrongPanel || AccountData::receiveCallBackIs_EndPanel ||
           AccountData::receiveCallBackIs_HallPanel || AccountData::receiveCallBackIsAddGold_HallPanel ||
           AccountData::receiveCallBackIsAddDialmond_HallPanel || AccountData::getCarIconsSkinPanelEndADCallBack ||
           AccountData::hallPanelRewardADCallBack;
}

class RewardedAd : public AdTest {
protected:
    // A failed assertion leaves only this helper, not the calling test.
    void PressClose() {
        ASSERT_NE(host->overlay(), nullptr);
        host->overlay()->gameObject()->FindChild("Safe/Close")->GetComponent<engine::Button>()->Press();
    }
    // Needs an existing panel instance, so call it only after the box has been shown.
    void PressNoAdBoxClose() {
        NoADSTipsPanel::Ins->root->FindChild("Bg/CloseBtn")->GetComponent<engine::Button>()->Press();
    }
};

}  // namespace

TEST_F(RewardedAd, EveryPositionPaysInTwoStagesWhenTheAdIsWatched) {
    for (const Chain& c : kChains) {
        SCOPED_TRACE(int(c.pos));
        events.clear();
        // Any value but zero will do: if the grant ran before the reset, the recorder would add "
        // count not reset" to its name.
        AccountData::gameTimes_InsertAD = 4;
        // Host calls add up over the whole loop, so the count is compared with the one before this
        // request.
        int shown = HostCalls("RewardAD.ShowAD");
        Request(c.pos);
        EXPECT_EQ(HostCalls("RewardAD.ShowAD"), shown + 1);
        ASSERT_NE(host->overlay(), nullptr);
        EXPECT_EQ(host->overlay()->kind(), HostAdOverlay::Kind::Rewarded);

        // Closing is not possible while the countdown runs.
        PressClose();
        Frames(2);
        ASSERT_NE(host->overlay(), nullptr);
        EXPECT_TRUE(events.empty());

        Seconds(HostAdOverlay::kRewardedSeconds);
        PressClose();
        // The overlay is gone at the press itself, while the payment still waits in the host's
        // queue.
        EXPECT_EQ(host->overlay(), nullptr);
        EXPECT_TRUE(events.empty()) << "paid before the host's answer arrived";

        // The answer arrives in the next frame's input phase; the grant in the same frame's update.
        Strings want = c.firstStage;
        want.push_back("callback");
        want.push_back(c.grant);
        Frames(1);
        EXPECT_EQ(events, want);
        EXPECT_FALSE(AnyFlag());
        // Further frames would bring out a second grant if the flag or the pending request had
        // survived the first.
        Frames(3);
        EXPECT_EQ(events, want) << "granted more than once";
        EXPECT_FALSE(NoAdBoxShown());
    }
}

TEST_F(RewardedAd, RefusedOrFailedAdShowsTheNoAdBoxOnceAndGrantsNothing) {
    // Two modes by eight positions on one host, so each round has to end with the box closed and
    // no overlay, or the next would start from leftovers.
    for (auto mode : {DesktopHost::AdsMode::Refuse, DesktopHost::AdsMode::Fail}) {
        for (const Chain& c : kChains) {
            SCOPED_TRACE(std::to_string(int(mode)) + " position " + std::to_string(int(c.pos)));
            host->SetAdsMode(mode);
            events.clear();
            Request(c.pos);
            if (mode == DesktopHost::AdsMode::Fail) {
                EXPECT_EQ(host->overlay(), nullptr) << "a failed ad shows nothing";
            } else {
                PressClose();  // at once: the player skips it
            }
            Frames(2);
            EXPECT_TRUE(NoAdBoxShown());
            EXPECT_EQ(host->overlay(), nullptr);
            PressNoAdBoxClose();
            EXPECT_FALSE(NoAdBoxShown());
            Frames(3);
            EXPECT_FALSE(NoAdBoxShown()) << "the box was queued twice";
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(AnyFlag());
        }
    }
}

TEST_F(RewardedAd, RefusingAfterTheCountdownStillPaysNothing) {
    host->SetAdsMode(DesktopHost::AdsMode::Refuse);
    Request(ADPosType::AD_MenuPanel_GetGold);
    // Half a second past the countdown, so the refusal rests on the host's mode and not on closing
    // too early.
    Seconds(HostAdOverlay::kRewardedSeconds + 0.5);
    PressClose();
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(NoAdBoxShown());
}

// The host's answer pays only a pending request: a repeated answer, or the front end's own
// callback for a request already paid, must not grant again.
TEST_F(RewardedAd, AnswersForARequestAlreadyPaidRunNothing) {
    Request(ADPosType::AD_MenuPanel_GetDiamond);
    Seconds(HostAdOverlay::kRewardedSeconds);
    PressClose();
    Frames(1);
    ASSERT_EQ(events, (Strings{"addDialmondAdvertiseEndAD", "callback", "addDialmondAdvertiseHallADCallBack"}));

    // Three stray answers in one go: the paid placement again, the front end's callback, and an
    // empty answer. The list must stay at the three events of the first payment.
    engine::JavaHost::PostAnswer("AllSdkManager", "OnRewardCallbackFromJava", DesktopHost::kRewardPlacementId);
    engine::JavaHost::PostAnswer("ADSdkManager", "ADCallbackFormJava", "late");
    engine::JavaHost::PostAnswer("AllSdkManager", "OnRewardCallbackFromJava", "");
    Frames(3);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(NoAdBoxShown()) << "a stray empty answer is not a failed request";
}

TEST_F(RewardedAd, FrontEndCallbackPaysThePendingRequestOnceWithoutTheRequestersCallback) {
    Request(ADPosType::AD_HallPanel_OpenBox);
    // The text is not a placement, yet the pending request is paid. This route raises the first
    // stage and the grant but leaves out the requester's callback.
    engine::JavaHost::PostAnswer("ADSdkManager", "ADCallbackFormJava", "any text");
    Frames(1);
    EXPECT_EQ(events, (Strings{"hallAD", "hallADCallBack"}));
    // The overlay's own answer later finds the request paid.
    Seconds(HostAdOverlay::kRewardedSeconds);
    // The overlay is still open although the request was paid behind it, so its own answer is yet
    // to come.
    PressClose();
    Frames(2);
    EXPECT_EQ(events, (Strings{"hallAD", "hallADCallBack"}));
}

TEST_F(RewardedAd, OneOverlayAtATimeAndItAnswersTheLastRequest) {
    Request(ADPosType::AD_MenuPanel_GetGold);
    HostAdOverlay* first = host->overlay();
    // The second request reaches the host, hence two calls, but the overlay already open is kept.
    // Its single answer pays the car fragments asked for last, and no gold event appears.
    Request(ADPosType::AD_SkinPanel_GetCarDebris);
    EXPECT_EQ(host->overlay(), first);
    EXPECT_EQ(HostCalls("RewardAD.ShowAD"), 2);
    Seconds(HostAdOverlay::kRewardedSeconds);
    PressClose();
    Frames(2);
    EXPECT_EQ(events, (Strings{"getCarIconsSkinPanelEndAD", "callback", "getCarIconsSkinPanelEndADCallBack"}));
}

TEST_F(RewardedAd, EmptyPlacementStillShowsAndRunsOnlyTheCallback) {
    // Position 9 maps to an empty placement. No screen's events belong to it, so the watched ad
    // runs the requester's callback and nothing else.
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType(9), PlatformType::None);
    EXPECT_EQ(AccountData::curPlayAD_ID, "");
    FrameWork::DelegateMgr::Instance()->playNewRewardAD.Invoke("", [this] { events.push_back("callback"); });
    ASSERT_NE(host->overlay(), nullptr);
    Seconds(HostAdOverlay::kRewardedSeconds);
    PressClose();
    Frames(2);
    EXPECT_EQ(events, (Strings{"callback"}));
}

// In debug mode the bridge pays at once, inside the request; the grant still waits for the next
// update, and two placements paid before it are granted in the dispatcher's order.
TEST_F(RewardedAd, DebugBridgePaysAtOnceAndGrantsAtTheNextUpdateInOrder) {
    AllSdkManager::Ins->isDebug = true;
    Request(ADPosType::AD_HallPanel_GetRewardWin);
    Request(ADPosType::AD_LoadingPanel_StartStrong);
    // No frame has run since the requests, so all of this was raised inside them, in request
    // order.
    EXPECT_EQ(events, (Strings{"hallPanelRewardADCallBackIs", "callback", "strongPanelCloseAD", "strongPanelAD", "callback"}));
    EXPECT_EQ(host->overlay(), nullptr);
    EXPECT_EQ(HostCalls("RewardAD.ShowAD"), 0);
    // Cleared so that the next comparison holds the grants alone. They come out with the strong
    // panel first, although it was requested second.
    events.clear();
    AccountData::gameTimes_InsertAD = 7;
    Frames(1);
    EXPECT_EQ(events, (Strings{"strongPanelEndAD", "hallPanelRewardADCallBack"}));
}

TEST_F(RewardedAd, OverlayCountsDownOnUnscaledTime) {
    // Scaled time stands still from here on, so a countdown using it would never finish.
    engine::Time::SetTimeScale(0);
    Request(ADPosType::AD_MenuPanel_GetGold);
    // Counted in frames at 60 a second, with two to spare: a countdown of 3 s would take 182
    // frames.
    Frames(int(HostAdOverlay::kRewardedSeconds * 60) + 2);
    PressClose();
    Frames(1);
    // The time scale is global and goes back to normal before the result is checked.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(events, (Strings{"addGoldAdvertiseEndAD", "callback", "addGoldAdvertiseHallADCallBack"}));
}

TEST_F(RewardedAd, CornerControlsStayInsideTheSafeArea) {
    // The y axis runs upwards: the area spans 60 to 2040 on a screen 2340 high, leaving 300 for
    // the notch.
    const engine::Rect safe(0, 60, 1080, 1980);  // a deep notch at the top, a gesture bar at the bottom
    engine::Screen::SetSize(1080, 2340);
    engine::Screen::SetSafeArea(safe);
    Request(ADPosType::AD_MenuPanel_GetGold);
    Frames(1);
    for (const char* part : {"Safe/Close", "Safe/Badge"}) {
        SCOPED_TRACE(part);
        auto r = engine::UI::ScreenRect(host->overlay()->gameObject()->FindChild(part));
        ASSERT_TRUE(r);
        EXPECT_GE(r->x, safe.x);
        EXPECT_GE(r->y, safe.y);
        EXPECT_LE(r->x + r->width, safe.x + safe.width);
        EXPECT_LE(r->y + r->height, safe.y + safe.height);
        // The control's upper edge must lie above 2040 - 200 = 1840, which keeps it near the top
        // and not merely somewhere inside the area.
        EXPECT_GT(r->y + r->height, safe.y + safe.height - 200) << "not in the top corner";
    }
    // Screen size and safe area are static, so both are put back for the tests that follow.
    engine::Screen::ClearSafeArea();
    engine::Screen::SetSize(750, 1334);
}
