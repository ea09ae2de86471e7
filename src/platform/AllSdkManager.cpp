#include "platform/AllSdkManager.h"

#include "engine/host/JavaHost.h"

using engine::JavaHost;

void AllSdkManager::Awake() { Ins = this; }

void AllSdkManager::OnDestroy() {
    if (Ins.get() == this) Ins.reset();
}

void AllSdkManager::Start() {
    auto& host = JavaHost::Current();
    activityJO = host.MakeObject(packageName_ + ".GameActivity");
    if (isDebug) return;
    interstitialADJO = host.MakeObject(packageName_ + ".InterstitialAD");
    rewardADJO = host.MakeObject(packageName_ + ".RewardAD");
    appOpenADJO = host.MakeObject(packageName_ + ".AppOpenAD");
    bannerADJO = host.MakeObject(packageName_ + ".NativeADBanner");
    nativeADJO = host.MakeObject(packageName_ + ".NativeADRight");
    adjustJO = host.MakeObject(packageName_ + ".AdjustAnalytics");
}

void AllSdkManager::SendEvent2Sdk(const std::string& eventName, const std::string& firebaseName) {
    if (isDebug) return;
    if (!adjustJO.empty()) JavaHost::Current().CallStatic(adjustJO, "SendEvent", {eventName});
    SendFirebaseEvent(firebaseName);
}

void AllSdkManager::CancleLoadingAppOpenAD() {
    if (isDebug) return;
    if (!appOpenADJO.empty()) JavaHost::Current().CallStatic(appOpenADJO, "NotShowAppOpenAD", {});
}
