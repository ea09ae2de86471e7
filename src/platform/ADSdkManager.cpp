/*
 * Runs a rewarded ad from request to first-stage event. ShowRewardAD notes the placement and marks
 * it as unpaid, then hands the bridge a success action. Payment can come back through that action
 * or through the host's call to ADCallbackFormJava; both must pass TakePending, so whichever comes
 * first pays and the other is ignored. OnRewardUser then picks the events by the noted placement,
 * not by what the host sends.
 */
#include "platform/ADSdkManager.h"

#include "engine/core/Log.h"
#include "engine/host/JavaHost.h"
#include "base/DelegateMgr.h"
#include "platform/AllSdkManager.h"

using engine::Log;

namespace {
template <class Event>
void Raise(Event& e) {
    if (e) e.Invoke();
}

// Makes an activity object for each call, so it works without the bridge component. An empty
// handle means the object could not be made, and the call is dropped.
void CallActivity(const char* method) {
    auto& host = engine::JavaHost::Current();
    std::string activity = host.MakeObject(AllSdkManager::kHostActivityClass);
    if (!activity.empty()) host.CallStatic(activity, method, {});
}
}  // namespace

ADSdkManager::ADSdkManager() {
    // The host calls by these exact strings, so renaming the C++ method must not change them.
    BindMethod("ADCallbackFormJava", [this](const std::string& id) { ADCallbackFormJava(id); });
    BindMethod("LoginCallbackFormJava", [this](const std::string& t) { LoginCallbackFormJava(t); });
}

void ADSdkManager::Awake() {
    Instance = this;
    FrameWork::DelegateMgr::Instance()->playNewRewardAD.Add(this, &ADSdkManager::ShowRewardAD);
}

void ADSdkManager::OnDestroy() {
    // Only the registered instance clears the handle; destroying a duplicate must not unregister
    // the live one.
    if (Instance.get() == this) Instance.reset();
}

ADSdkManager* ADSdkManager::GetInstance() {
    // Registers this object if none is registered yet; otherwise the result may be a different
    // object from the one it was called on.
    if (!Instance) Instance = this;
    return Instance.get();
}

void ADSdkManager::ShowRewardAD(const std::string& adID, const std::function<void()>& callback) {
    Log::Debug("========ShowRewardAD==========", adID);
    curPlayAD = adID;
    // Must be set before the bridge is called: in debug mode the bridge runs the success action
    // inside that call, and TakePending would refuse it.
    rewardPending_ = true;
    if (!AllSdkManager::Ins) {
        Log::Warn("ShowRewardAD: no bridge; the ad is not shown");
        return;
    }
    // The answer can arrive after this component is destroyed, so the action holds a handle it can
    // test and not a bare this.
    engine::Ref<ADSdkManager> self(this);
    AllSdkManager::Ins->ShowRewardAD(
        [self, callback] {
            if (!self || !self->TakePending()) return;
            // The placement's events come first, then the caller's own callback.
            self->OnRewardUser();
            if (callback) callback();
        },
        nullptr);
}

// Tests and clears in one step. The first caller after a request gets true, and later ones get
// false until ShowRewardAD sets the mark again.
bool ADSdkManager::TakePending() {
    if (!rewardPending_) {
        Log::Warn("reward for ", curPlayAD, " already paid; ignored");
        return false;
    }
    rewardPending_ = false;
    return true;
}

void ADSdkManager::OnRewardUser() {
    Log::Debug("=======OnRewardUser==========", curPlayAD);
    auto* hub = FrameWork::DelegateMgr::Instance();
    const std::string& id = curPlayAD;
    if (id == forceRewardAD) {
        // The closing event goes before the reward event, here and for the result screen.
        Raise(hub->strongPanelCloseAD);
        Raise(hub->strongPanelAD);
    } else if (id == resultGoldRewardAD) {
        Raise(hub->endPanelCloseAD);
        Raise(hub->endPanelAD);
    } else if (id == boxLotteryRewardAD || id == limitBoxRewardAD) {
        Raise(hub->hallAD);
    } else if (id == getGoldRewardAD) {
        Raise(hub->addGoldAdvertiseEndAD);
    } else if (id == getDiamondRewardAD) {
        Raise(hub->addDialmondAdvertiseEndAD);
    } else if (id == carPieceRewardAD) {
        Raise(hub->getCarIconsSkinPanelEndAD);
    } else if (id == luckyBoxRewardAD) {
        Raise(hub->hallPanelRewardADCallBackIs);
    }
}

// adID is only logged; the placement paid is curPlayAD.
void ADSdkManager::ADCallbackFormJava(const std::string& adID) {
    Log::Debug("========ADCallbackFormJava=====", adID);
    if (!TakePending()) return;
    OnRewardUser();
}

void ADSdkManager::LoginCallbackFormJava(const std::string&) { Log::Debug("=======LoginCallbackFormJava========="); }

void ADSdkManager::MiSDKInit() { CallActivity("MiSDKInit"); }
void ADSdkManager::MiExit() { CallActivity("MiExit"); }
