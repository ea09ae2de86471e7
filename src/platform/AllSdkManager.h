#pragma once
// The one component that calls the phone's host classes for ads and analytics, and receives the
// host's answers by method name. In debug mode every call is a no-op and rewarded ads pay at once,
// so the game runs without a host.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class AllSdkManager : public engine::Component {
public:
    // A handle: it reads as none once the bridge's object is gone.
    static inline engine::Ref<AllSdkManager> Ins;

    // Every host call is a no-op while set (the scene sets false in a build).
    bool isDebug = true;
    // An app-open ad is on screen (the host reports its show and hide).
    bool isInAppOpenAD = false;
    // The actions of the one rewarded ad that may be pending.
    std::function<void()> rewardSuccessCallback;
    std::function<void()> rewardFailCallback;
    // Shows the no-ad box after a rewarded ad that could not be shown; the box registers it.
    static inline std::function<void()> showNoAdTips;

    // The host's activity class; the consent box and the ad front end make objects of it too.
    static constexpr const char* kHostActivityClass = "com.studio.arena.GameActivity";

    AllSdkManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardAD(std::function<void()> success, std::function<void()> fail);
    void ShowInterstitialAD();
    void CancleLoadingAppOpenAD();
    void SendEvent2Sdk(const std::string& eventName, const std::string& firebaseName);
    void CancleInterstitialAD();
    void ShowBannerAD();
    void DestroyBannerAD();
    void ShowNativeAD();
    void DestroyNativeAD();
    void SendEventWithParameter(const std::string& eventName, const std::string& firebaseName, const std::string& keyValue,
                                const std::string& fooValue);
    void PhoneVibrator(int vibrator);

    // Answers of the host (also bound by name).
    void OnRewardCallbackFromJava(const std::string& adID);
    void OnAppOpenShow(const std::string& msg);
    void OnAppOpenHide(const std::string& msg);
    // The app going to the background (false) and back to the foreground (true).
    void OnApplicationFocus(bool hasFocus);

    // A rewarded ad was asked for and the host has not answered yet.
    bool rewardPending() const { return rewardPending_; }
    const std::string& packageName() const { return packageName_; }

    // Analytics tokens.
    static constexpr const char* kFinishLoadingToken = "xl3bqp";
    static constexpr const char* kEnterMainSceneToken = "ym4cwd";
    // Star milestones, and their tokens in the same order.
    static constexpr int kStarMilestones[12] = {5, 30, 65, 66, 145, 150, 245, 250, 350, 495, 500, 700};
    static constexpr const char* kStarTokens[12] = {"qa2mzr", "wb3nys", "xcqptw", "7d2c81", "yd5rkv", "ze6tmh",
                                                    "rf7wnb", "sg8hqd", "th9zkf", "ui1vgm", "vj2xhn", "wkrmzc"};

private:
    // The profile's star change: the lowest milestone a gain crossed is reported.
    void OnStarChanged(int value);
    void SendFirebaseEvent(const std::string&) {}
    void Call(const std::string& handle, const char* method, const std::vector<std::string>& args = {});

    std::string packageName_ = "com.studio.arena";
    std::string activityJO, interstitialADJO, rewardADJO, appOpenADJO, bannerADJO, nativeADJO, adjustJO;
    bool rewardPending_ = false;
    int focusListener_ = 0;
};
