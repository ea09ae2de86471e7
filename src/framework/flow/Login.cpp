/*
 * Picks the scene after login from a saved flag, where 0 or no value means the guidance scene, and
 * holds the music off until the change has been requested.
 */
#include "framework/flow/Login.h"

#include "data/profile/DataSaveKeyValues.h"
#include "engine/device/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/flow/SceneMgr.h"
#include "platform/AllSdkManager.h"

void Login::Start() {
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
    if (musicController) musicController->SetActive(false);
    OnLogoFinished();
}

void Login::OnLogoFinished() {
    int played = engine::PlayerPrefs::GetInt(DataSaveKeyValues::myGuidenceIsPlay, 0);
    std::string target = "MyGuidanceScene";
    if (played != 0) {
        // Sent only when the saved flag lets the player skip the guidance scene.
        if (AllSdkManager::Ins) AllSdkManager::Ins->SendEvent2Sdk(AllSdkManager::kEnterMainSceneToken, "enterMainScene");
        target = "GameMain";
    }
    SceneMgr::Instance()->ChangeScene(target, nullptr);
    if (musicController) musicController->SetActive(true);
}
