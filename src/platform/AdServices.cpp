/*
 * Sets up the long-lived ad objects and gives the desktop host its texts. The bridge is made
 * before the front end, which passes its requests through it. Each object is created only while
 * its handle is empty, whereas the text sources are set on every call.
 */
#include "platform/AdServices.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostAdOverlay.h"
#include "engine/host/HostExitDialog.h"
#include "platform/ADCallManager.h"
#include "platform/ADSdkManager.h"
#include "platform/AllSdkManager.h"

using engine::GameObject;

namespace {
// The desktop stand-in's ad screen and exit dialog speak the player's language.
engine::HostAdOverlay::Texts AdOverlayTexts() {
    // The language is read each time the function is called, not when it is registered. Any
    // language other than 0 gets a default-constructed Texts.
    if (AccountData::language != 0) return {};
    return {"广告", "广告", "看完广告即可获得奖励", "游戏马上继续", "", " 秒后获得奖励", "已获得奖励"};
}
engine::HostExitDialog::Texts ExitDialogTexts() {
    if (AccountData::language != 0) return {};
    return {"确定要退出游戏吗？", "退出", "取消"};
}
}  // namespace

void AdServices::Create() {
    engine::HostAdOverlay::SetTextSource(AdOverlayTexts);
    engine::HostExitDialog::SetTextSource(ExitDialogTexts);
    if (!AllSdkManager::Ins) {
        GameObject* sdk = GameObject::Create("AllSdkManager");
        // Must be cleared before the component's Start runs: in debug mode Start makes the
        // activity object only, and the ad handles would stay empty.
        sdk->AddComponent<AllSdkManager>()->isDebug = false;  // the game talks to its host
        sdk->DontDestroyOnLoad();
    }
    if (!ADSdkManager::Instance) {
        GameObject* front = GameObject::Create("ADSdkManager");
        front->AddComponent<ADSdkManager>();
        // Shares the front end's object and so its lifetime, which is why the check on
        // ADSdkManager covers both.
        front->AddComponent<ADCallManager>();
        front->DontDestroyOnLoad();
    }
}
