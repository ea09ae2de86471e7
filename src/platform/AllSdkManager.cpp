/*
 * Passes the game's ad and analytics requests to host objects and takes the host's answers back.
 * Start makes the objects, and each request then goes through Call, which drops it while the
 * handle is empty. One rewarded ad can be pending at a time, with its two actions kept until
 * OnRewardCallbackFromJava uses them up. Star gains and returns to the foreground start calls of
 * their own.
 */
#include "platform/AllSdkManager.h"

#include <iterator>

#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/host/JavaHost.h"
#include "base/Loom.h"

using engine::JavaHost;
using engine::Log;

AllSdkManager::AllSdkManager() {
    // The host finds these methods by the strings given here, so they must match the names it
    // calls.
    BindMethod("OnRewardCallbackFromJava", [this](const std::string& id) { OnRewardCallbackFromJava(id); });
    BindMethod("OnAppOpenShow", [this](const std::string& m) { OnAppOpenShow(m); });
    BindMethod("OnAppOpenHide", [this](const std::string& m) { OnAppOpenHide(m); });
}

void AllSdkManager::Awake() {
    Ins = this;
    AccountData::AddOnChangeStarEvent(this, &AllSdkManager::OnStarChanged);
    // The listener is kept by the application, outside this component, so it holds a testable
    // handle as well as being removed in OnDestroy.
    engine::Ref<AllSdkManager> self(this);
    focusListener_ = engine::Application::AddFocusListener([self](bool focused) {
        if (self) self->OnApplicationFocus(focused);
    });
}

void AllSdkManager::OnDestroy() {
    AccountData::RemoveOnChangeStarEvent(this, &AllSdkManager::OnStarChanged);
    engine::Application::RemoveFocusListener(focusListener_);
    // A duplicate that is destroyed must not clear the handle of the registered bridge.
    if (Ins.get() == this) Ins.reset();
}

void AllSdkManager::Start() {
    auto& host = JavaHost::Current();
    // Made before the debug check because PhoneVibrator uses it in debug mode as well.
    activityJO = host.MakeObject(kHostActivityClass);
    if (isDebug) return;
    interstitialADJO = host.MakeObject(packageName_ + ".InterstitialAD");
    rewardADJO = host.MakeObject(packageName_ + ".RewardAD");
    appOpenADJO = host.MakeObject(packageName_ + ".AppOpenAD");
    bannerADJO = host.MakeObject(packageName_ + ".NativeADBanner");
    nativeADJO = host.MakeObject(packageName_ + ".NativeADRight");
    adjustJO = host.MakeObject(packageName_ + ".AdjustAnalytics");
}

// Nothing is called on an object that was never made (debug mode, or before start).
void AllSdkManager::Call(const std::string& handle, const char* method, const std::vector<std::string>& args) {
    if (!handle.empty()) JavaHost::Current().CallStatic(handle, method, args);
}

// In debug mode success runs before this returns, so callers must finish their own setup first.
// Otherwise the pair is kept and the host's answer chooses between them.
void AllSdkManager::ShowRewardAD(std::function<void()> success, std::function<void()> fail) {
    if (isDebug) {
        if (success) success();
        return;
    }
    if (rewardADJO.empty()) {
        Log::Warn("ShowRewardAD: the host's rewarded-ad object is not made yet");
        return;
    }
    // A new request replaces the kept pair: only the last one is answered.
    rewardSuccessCallback = std::move(success);
    rewardFailCallback = std::move(fail);
    // Set before the host is called, so that an answer arriving during the call is accepted.
    rewardPending_ = true;
    Call(rewardADJO, "ShowAD");
}

void AllSdkManager::OnRewardCallbackFromJava(const std::string& adID) {
    if (!rewardPending_) {
        // A second answer, or one nobody asked for: paying it would grant twice.
        Log::Warn("OnRewardCallbackFromJava(", adID, ") without a pending rewarded ad; ignored");
        return;
    }
    // The mark and both actions are cleared before either action runs. An action may request the
    // next ad at once, and clearing afterwards would erase the new request's pair.
    rewardPending_ = false;
    auto success = std::move(rewardSuccessCallback);
    auto fail = std::move(rewardFailCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    rewardSuccessCallback = nullptr;
    rewardFailCallback = nullptr;
    // An empty id is the host's way of reporting failure; any other id counts as success, whatever
    // its value.
    if (adID.empty()) {
        if (fail) fail();
        // The box is opened from the queue and not inside the host's call. showNoAdTips is static,
        // so the queued function needs no live bridge, and it is tested when it runs.
        Loom::AddToQueueNoDelay([](std::any) {
            if (showNoAdTips) showNoAdTips();
        }, {});
        return;
    }
    if (success) success();
}

void AllSdkManager::OnStarChanged(int value) {
    // Only the registered bridge reports, so a duplicate cannot send an event twice. Losses and
    // zero changes cross nothing.
    if (Ins.get() != this || value <= 0) return;
    const int now = AccountData::starCnt;
    const int old = now - value;  // the count before the gain (a count at its ceiling aside)
    for (std::size_t i = 0; i < std::size(kStarMilestones); ++i) {
        int t = kStarMilestones[i];
        // True when the gain passes or lands on t. Going from 28 to 31, value is 3 and old is 28;
        // 30 meets the test at index 1, so the second token is sent with "star30". Having 30
        // already does not count again, as old < t fails.
        if (old < t && t <= now) {
            SendEvent2Sdk(kStarTokens[i], "star" + std::to_string(t));
            // One event per gain: a step from 64 to 66 reports 65 and stops. This relies on
            // kStarMilestones being in ascending order.
            break;
        }
    }
}

// Sets the flag that OnApplicationFocus reads; the text sent by the host is not used.
void AllSdkManager::OnAppOpenShow(const std::string&) { isInAppOpenAD = true; }
void AllSdkManager::OnAppOpenHide(const std::string&) { isInAppOpenAD = false; }

void AllSdkManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Log::Debug("切到后台");
        return;
    }
    Log::Debug("切回前台");
    // While an app-open ad is up, a return of focus must not ask for another one.
    if (isDebug || isInAppOpenAD) return;
    Call(appOpenADJO, "showAdIfReady");
}

void AllSdkManager::ShowInterstitialAD() {
    Log::Debug("==========ShowInterstitialAD=========");
    // Tested here as well as in Call, since isDebug is public and could be switched on after Start
    // has made the handles. The same holds for the requests below.
    if (isDebug) return;
    Call(interstitialADJO, "ShowAD");
}

void AllSdkManager::CancleLoadingAppOpenAD() {
    if (isDebug) return;
    Call(appOpenADJO, "NotShowAppOpenAD");
}

void AllSdkManager::SendEvent2Sdk(const std::string& eventName, const std::string& firebaseName) {
    if (isDebug) return;
    Call(adjustJO, "SendEvent", {eventName});
    SendFirebaseEvent(firebaseName);
}

void AllSdkManager::CancleInterstitialAD() {
    if (isDebug) return;
    Call(interstitialADJO, "DestroyAd");
}

void AllSdkManager::ShowBannerAD() {
    Log::Debug("======ShowBannerAD==========");
    if (isDebug) return;
    Call(bannerADJO, "ShowAD");
}

void AllSdkManager::DestroyBannerAD() {
    Log::Debug("======DestroyBannerAD==========");
    if (isDebug) return;
    Call(bannerADJO, "DestroyAD");
}

void AllSdkManager::ShowNativeAD() {
    Log::Debug("======ShowNativeAD=========");
    if (isDebug) return;
    Call(nativeADJO, "ShowAD");
}

void AllSdkManager::DestroyNativeAD() {
    Log::Debug("======DestroyNativeAD==========");
    if (isDebug) return;
    Call(nativeADJO, "DestroyAD");
}

void AllSdkManager::SendEventWithParameter(const std::string& eventName, const std::string& firebaseName,
                                           const std::string& keyValue, const std::string& fooValue) {
    if (isDebug) return;
    // The arguments are passed by position, so their order must match the host method;
    // firebaseName is not among them.
    Call(adjustJO, "SendEventWithParameter", {eventName, keyValue, fooValue});
    SendFirebaseEvent(firebaseName);
}

// The host vibrates in debug mode too.
void AllSdkManager::PhoneVibrator(int vibrator) { Call(activityJO, "DoVibrate", {std::to_string(vibrator)}); }
