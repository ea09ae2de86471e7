/*
 * Turns a tap on the hall's car into the opening of the car screen, through calls on the shared
 * hub. The hub can also switch the tap area on and off, from the moment Start adds the handler
 * until OnDestroy removes it.
 */
#include "lobby/HallCarBtnManager.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "base/DelegateMgr.h"

using FrameWork::DelegateMgr;

void HallCarBtnManager::Start() {
    if (!selfImage) selfImage = gameObject()->GetComponent<engine::Image>();
    if (!selfBtn) selfBtn = gameObject()->GetComponent<engine::Button>();
    if (selfImage) selfImage->SetEnabled(true);
    if (selfBtn)
        selfBtn->onClick.AddListener(this, [] {
            // The index is read at tap time, so car 3 gives "Car_3" even when it was chosen after
            // Start.
            AccountData::curLookupCarName = "Car_" + std::to_string(AccountData::playerCurCarIndex);
            auto* hub = DelegateMgr::Instance();
            hub->settingMenuShadowState.Invoke(2);
            hub->settingMenuState.Invoke(true, false);
            hub->openSkinPanel.Invoke();
            // The car screen goes back to the hall, not to the garage grid.
            AccountData::intoSkinPanelIsHall = true;
        });
    DelegateMgr::Instance()->hallCarBtnState.Add(this, &HallCarBtnManager::SettingHalCarBtnState);
}

void HallCarBtnManager::OnDestroy() { DelegateMgr::Instance()->hallCarBtnState.Remove(this, &HallCarBtnManager::SettingHalCarBtnState); }

void HallCarBtnManager::SettingHalCarBtnState(bool state) {
    // A disabled image takes no taps.
    if (selfImage) selfImage->SetEnabled(state);
}
