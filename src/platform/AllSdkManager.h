#pragma once
// The one component that calls the phone's host classes for ads and analytics.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class AllSdkManager : public engine::Component {
public:
    static inline AllSdkManager* Ins = nullptr;

    // Every host call is a no-op while set (the scene sets false in a build).
    bool isDebug = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SendEvent2Sdk(const std::string& eventName, const std::string& firebaseName);
    void CancleLoadingAppOpenAD();

    const std::string& packageName() const { return packageName_; }

    // Analytics tokens.
    static constexpr const char* kFinishLoadingToken = "xl3bqp";
    static constexpr const char* kEnterMainSceneToken = "ym4cwd";
    // Star milestones 5, 30, 65, 66, 145, 150, 245, 250, 350, 495, 500, 700, in that order.
    static constexpr const char* kStarTokens[12] = {"qa2mzr", "wb3nys", "xcqptw", "7d2c81", "yd5rkv", "ze6tmh",
                                                    "rf7wnb", "sg8hqd", "th9zkf", "ui1vgm", "vj2xhn", "wkrmzc"};

private:
    void SendFirebaseEvent(const std::string&) {}

    std::string packageName_ = "com.studio.arena";
    std::string activityJO, interstitialADJO, rewardADJO, appOpenADJO, bannerADJO, nativeADJO, adjustJO;
};
