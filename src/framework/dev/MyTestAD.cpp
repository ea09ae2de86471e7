/*
 * Wires two developer buttons to the ad calls and shows how many rewards have come back. A click
 * on playAD stores the ad's id and raises playNewRewardAD on the hub; the reward returns
 * separately through the two hub events Start listens to.
 */
#include "framework/dev/MyTestAD.h"

#include "data/profile/AccountData.h"
#include "base/DelegateMgr.h"
#include "platform/ADCallManager.h"
#include "platform/AllSdkManager.h"

void MyTestAD::Start() {
    if (loadAD) loadAD->onClick.AddListener(this, [this] { OnLoadAD(); });
    if (playAD) playAD->onClick.AddListener(this, [this] { OnPlayAD(); });
    // Both stages as a screen handles them; the handlers leave with this panel.
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->addGoldAdvertiseEndAD.Add(this, [] { AccountData::receiveCallBackIsAddGold_HallPanel = true; });
    hub->addGoldAdvertiseHallADCallBack.Add(this, [this] {
        // Counts each firing of the event, whichever screen asked for the ad.
        ++rewards_;
        if (resultText) resultText->SetText("Rewards received: " + std::to_string(rewards_));
    });
}

void MyTestAD::OnPlayAD() {
    // Stored before the event is raised, so listeners that read the id find this ad's.
    AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_MenuPanel_GetGold, PlatformType::None);
    auto* hub = FrameWork::DelegateMgr::Instance();
    if (resultText) resultText->SetText("Waiting for the ad...");
    hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [] {});
}

void MyTestAD::OnLoadAD() {
    if (AllSdkManager::Ins) AllSdkManager::Ins->ShowInterstitialAD();
}
