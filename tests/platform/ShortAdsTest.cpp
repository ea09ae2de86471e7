// Interstitial and app-open ads of the desktop host: a short overlay over everything that takes
// every touch, answers nothing, and closes by itself.
#include "engine/device/Application.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "platform/AdFixture.h"

using engine::Application;
using engine::HostAdOverlay;

namespace {
// Focus and the AllSdkManager instance are reached statically, so these tests drive the ads
// through that shared state and read the outcome from the fixture's host and event list.
class ShortAds : public AdTest {
protected:
    // Focus is static and would outlast the test, so it is given back even when an assertion ends
    // the body early.
    ~ShortAds() override { Application::SetFocused(true); }
    // The loss has to come first: a gain alone does not count as a return to the game.
    void SwitchAwayAndBack() {
        Application::SetFocused(false);
        Application::SetFocused(true);
    }
};
}  // namespace

TEST_F(ShortAds, InterstitialCoversThePanelsForTwoSecondsAndAnswersNothing) {
    // A button of a panel high up in the game's layers.
    auto* canvas = engine::UI::CreateCanvas("TopPanel", 1000);
    auto* button = engine::UI::CreateButton("Btn", canvas->gameObject(), "Go");
    Frames(1);
    auto at = engine::UI::ScreenCenter(button->gameObject());
    // Stops here if there is no centre, since the point is dereferenced from here on.
    ASSERT_TRUE(at);
    EXPECT_TRUE(engine::UI::IsReachable(button->gameObject(), *at));

    AllSdkManager::Ins->ShowInterstitialAD();
    EXPECT_EQ(HostCalls("InterstitialAD.ShowAD"), 1);
    ASSERT_NE(host->overlay(), nullptr);
    EXPECT_EQ(host->overlay()->kind(), HostAdOverlay::Kind::Interstitial);
    Frames(1);
    engine::GameObject* top = engine::UI::HitTest(*at);
    ASSERT_NE(top, nullptr);
    // The shade, not the button, receives the touch, although the button's canvas was created with
    // order 1000.
    EXPECT_EQ(top->Path(), "HostAdOverlay/Shade");

    // A second one while it is up is not shown.
    AllSdkManager::Ins->ShowInterstitialAD();
    // Brackets the closing time: still up 0.1 s before kShortSeconds, gone about 0.1 s after it.
    // An ad queued by the second request would show up as an overlay here.
    Seconds(HostAdOverlay::kShortSeconds - 0.1);
    EXPECT_NE(host->overlay(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(host->overlay(), nullptr);
    Frames(2);
    EXPECT_TRUE(engine::UI::IsReachable(button->gameObject(), *at));
    // A short ad reports nothing to the game, neither a reward event nor the box for a missing ad.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(NoAdBoxShown());
}

TEST_F(ShortAds, ARewardedAdReplacesAShortOneAndStillAnswers) {
    AllSdkManager::Ins->ShowInterstitialAD();
    Request(ADPosType::AD_MenuPanel_GetGold);
    ASSERT_NE(host->overlay(), nullptr);
    // The rewarded request took the overlay over at once, without waiting for the interstitial to
    // run out.
    EXPECT_EQ(host->overlay()->kind(), HostAdOverlay::Kind::Rewarded);
    Seconds(HostAdOverlay::kRewardedSeconds);
    host->overlay()->OnClickClose();
    Frames(2);
    // Compares the whole list, so order and number count: an extra event from the replaced
    // interstitial would fail too.
    EXPECT_EQ(events, (std::vector<std::string>{"addGoldAdvertiseEndAD", "callback", "addGoldAdvertiseHallADCallBack"}));
}

TEST_F(ShortAds, RegainingFocusShowsOneAppOpenAdAndNoneWhileItIsOnScreen) {
    Application::SetFocused(true);  // a gain without a loss first is no return
    EXPECT_EQ(HostCalls("AppOpenAD.showAdIfReady"), 0);

    SwitchAwayAndBack();
    EXPECT_EQ(HostCalls("AppOpenAD.showAdIfReady"), 1);
    ASSERT_NE(host->overlay(), nullptr);
    EXPECT_EQ(host->overlay()->kind(), HostAdOverlay::Kind::AppOpen);
    Frames(1);  // the host's show report
    EXPECT_TRUE(AllSdkManager::Ins->isInAppOpenAD);

    SwitchAwayAndBack();
    // HostCalls counts from the start of the test, so an unchanged 1 means this return made no
    // request.
    EXPECT_EQ(HostCalls("AppOpenAD.showAdIfReady"), 1) << "asked again while one is on screen";

    Seconds(HostAdOverlay::kShortSeconds + 0.1);
    EXPECT_FALSE(AllSdkManager::Ins->isInAppOpenAD);
    SwitchAwayAndBack();
    // Once the first ad has run out and the flag is cleared, the next return asks again, taking
    // the total from 1 to 2.
    EXPECT_EQ(HostCalls("AppOpenAD.showAdIfReady"), 2);
}

TEST_F(ShortAds, DebugBridgeCallsNothingButTheVibrator) {
    AllSdkManager& sdk = *AllSdkManager::Ins;
    sdk.isDebug = true;
    // Taken after the fixture's setup, so only calls made from here on are measured.
    size_t before = host->calls().size();
    SwitchAwayAndBack();
    sdk.ShowInterstitialAD();
    sdk.CancleInterstitialAD();
    sdk.CancleLoadingAppOpenAD();
    sdk.ShowBannerAD();
    sdk.DestroyBannerAD();
    sdk.ShowNativeAD();
    sdk.DestroyNativeAD();
    sdk.SendEvent2Sdk("tok123", "name");
    sdk.SendEventWithParameter("tok123", "name", "k", "v");
    sdk.PhoneVibrator(40);
    // One new call for the whole sequence, focus return included; the assert also guarantees that
    // back() has an element to read.
    ASSERT_EQ(host->calls().size(), before + 1);
    EXPECT_EQ(host->calls().back(), "GameActivity.DoVibrate 40");
    EXPECT_EQ(host->overlay(), nullptr);
}
