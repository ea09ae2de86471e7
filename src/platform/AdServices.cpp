#include "platform/AdServices.h"

#include "engine/core/GameObject.h"
#include "platform/ADCallManager.h"
#include "platform/ADSdkManager.h"
#include "platform/AllSdkManager.h"
#include "platform/NoADSTipsPanel.h"
#include "platform/NoADSTipsView.h"

using engine::GameObject;

void AdServices::Create() {
    if (!AllSdkManager::Ins) {
        GameObject* sdk = GameObject::Create("AllSdkManager");
        sdk->AddComponent<AllSdkManager>()->isDebug = false;  // the game talks to its host
        sdk->DontDestroyOnLoad();
    }
    if (!ADSdkManager::Instance) {
        GameObject* front = GameObject::Create("ADSdkManager");
        front->AddComponent<ADSdkManager>();
        front->AddComponent<ADCallManager>();
        front->DontDestroyOnLoad();
    }
    if (!NoADSTipsPanel::Ins) NoADSTipsView::Build(nullptr)->gameObject()->DontDestroyOnLoad();
}
