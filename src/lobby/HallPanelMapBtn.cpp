/*
 * Moves the hall's map choice one entry at a time and keeps the arrows in step with it.
 * AccountData::curMapIndex is the shared choice, and mapIndex is a copy refreshed from it. Other
 * screens reach the arrows through two hub delegates, added in Start and removed in OnDestroy.
 */
#include "lobby/HallPanelMapBtn.h"

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/tables/ArenaCatalogue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/effects/SettingScaleAnim.h"

using FrameWork::DelegateMgr;

namespace {
int Entries() { return ArenaCatalogue::Get().EntryCount(); }
}

void HallPanelMapBtn::OnEnable() { mapIndex = AccountData::curMapIndex; }

void HallPanelMapBtn::Start() {
    mapIndex = AccountData::curMapIndex;
    if (mapLeftBtn) mapLeftBtn->onClick.AddListener(this, [this] { Step(-1); });
    if (mapRightBtn) mapRightBtn->onClick.AddListener(this, [this] { Step(1); });
    auto* hub = DelegateMgr::Instance();
    hub->hallMapTipAnim.Add(this, &HallPanelMapBtn::HallMapBtnAnim);
    hub->settingHallSwitchMapBtnState.Add(this, &HallPanelMapBtn::SettingSwitchMapBtnState);
    HallMapBtnAnim(AccountData::unLockNewMap);
    SettingSwitchMapBtnState();
}

void HallPanelMapBtn::OnDestroy() {
    auto* hub = DelegateMgr::Instance();
    hub->hallMapTipAnim.Remove(this, &HallPanelMapBtn::HallMapBtnAnim);
    hub->settingHallSwitchMapBtnState.Remove(this, &HallPanelMapBtn::SettingSwitchMapBtnState);
}

void HallPanelMapBtn::Step(int delta) {
    // From the map chosen now, wherever it was chosen (the map panel included).
    mapIndex = AccountData::curMapIndex;
    // There is no wrap-around: with four entries, a step of 1 from index 3 gives 4 and is refused
    // before anything is stored.
    int next = mapIndex + delta;
    if (next < 0 || next >= Entries()) return;
    mapIndex = next;
    AccountData::curMapIndex = mapIndex;
    engine::PlayerPrefs::SetInt(DataSaveKeyValues::curMapIndex, mapIndex);
    auto* hub = DelegateMgr::Instance();
    hub->updateCurrentMapNameTxt.Invoke(AccountData::curMapIndex);
}

// The state is also written back to AccountData, so the next Start shows the arrows pulsing or
// still as they were left.
void HallPanelMapBtn::HallMapBtnAnim(bool animState) {
    for (engine::Button* b : {mapLeftBtn.get(), mapRightBtn.get()})
        if (b)
            if (auto* pulse = b->gameObject()->GetComponentInChildren<SettingScaleAnim>(true)) pulse->SetEnabled(animState);
    AccountData::unLockNewMap = animState;
}

// An arrow shows only while its step would succeed: index 0 hides the left one, the last entry the
// right one. Step does not call this itself.
void HallPanelMapBtn::SettingSwitchMapBtnState() {
    int i = AccountData::curMapIndex;
    if (mapLeftBtn) mapLeftBtn->gameObject()->SetActive(i - 1 >= 0);
    if (mapRightBtn) mapRightBtn->gameObject()->SetActive(i + 1 < Entries());
}
