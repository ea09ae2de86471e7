/*
 * Switches between the three tabs and keeps the highlights, red dots and open panels in step with
 * AccountData::curPanelIndex. A tab handler returns early if Busy, opens or closes its panels,
 * then calls SettingShadowState, which does the shared work of closing the other tabs' panels,
 * moving the highlight and storing the index. Other screens reach that same method through the
 * settingMenuShadowState delegate. The dots are redrawn from the profile on enabling and whenever
 * their delegates are invoked.
 */
#include "lobby/DownMenuManager.h"

#include "data/profile/AccountData.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "platform/ADSdkManager.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
using FrameWork::Hub;
void DwTipOff() {
    Hub()->settingHallCarDwTipKuangState.Invoke(0);
}
void CarBtn(bool on) {
    Hub()->hallCarBtnState.Invoke(on);
}
// True for the tab already shown, and for all tabs while the index is negative, so storing a
// negative index locks the tab bar.
bool Busy(int tab) { return AccountData::curPanelIndex == tab || AccountData::curPanelIndex < 0; }
void Open(const char* name) {
    if (FrameWork::HasPanelScreen(name))
        UIMgr::Instance()->OpenUI(name, false, false);
    else
        engine::Log::Debug("DownMenuManager: ", name, " is not built yet");
}
}  // namespace

void DownMenuManager::Start() {
    if (taskMenuBtn) taskMenuBtn->onClick.AddListener(this, [this] { TaskTab(); });
    if (hallMenuBtn) hallMenuBtn->onClick.AddListener(this, [this] { HallTab(); });
    if (skinMenuBtn) skinMenuBtn->onClick.AddListener(this, [this] { GarageTab(); });
    Hub()->settingMenuShadowState.Add(this, &DownMenuManager::SettingShadowState);
}

void DownMenuManager::OnEnable() {
    if (taskMenuBtn) taskMenuBtn->SetInteractable(taskMenuBtnState);
    if (hallMenuBtn) hallMenuBtn->SetInteractable(hallMenuBtnState);
    if (skinMenuBtn) skinMenuBtn->SetInteractable(skinMenuBtnState);
    // OnEnable runs again at each activation, so the handler is added just when the delegate is
    // empty. It is removed in OnDestroy, not on disabling, and so stays subscribed while the menu
    // is hidden.
    if (!Hub()->taskTipAnim) Hub()->taskTipAnim.Add(this, &DownMenuManager::TaskTipEffectAnim);
    if (!Hub()->skinTipAnim) Hub()->skinTipAnim.Add(this, &DownMenuManager::SkinTipEffectAnim);
    TaskTipEffectAnim();
    SkinTipEffectAnim(false);
}

void DownMenuManager::OnDestroy() {
    Hub()->taskTipAnim.Remove(this, &DownMenuManager::TaskTipEffectAnim);
    Hub()->skinTipAnim.Remove(this, &DownMenuManager::SkinTipEffectAnim);
    Hub()->settingMenuShadowState.Remove(this, &DownMenuManager::SettingShadowState);
}

// A missing event system, selection or input field counts as not editing. A field that is selected
// but has lost focus does too.
bool DownMenuManager::EditingText() {
    auto* es = engine::EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    return field && field->isFocused();
}

void DownMenuManager::Update() {
    // The back key (the phone's, Escape on the desktop) asks the host for its exit dialog. While
    // a text field is being edited the key is the field's: it restores the text.
    if (engine::Input::GetBackKeyDown() && !editingText_ && !EditingText()) {
        engine::Log::Debug("DownMenuManager: back key");
        ADSdkManager::MiExit();
    }
}

// Taken after the frame's Update calls, so the value is ready for the next frame's back key test.
void DownMenuManager::LateUpdate() { editingText_ = EditingText(); }

void DownMenuManager::TaskTipEffectAnim() {
    bool v = AccountData::GetCurTaskState();
    for (auto& g : taskEffAnim)
        if (g) g->SetActive(v);
}

// The argument is not used; the dots follow the profile, showing for a new car or when
// GetCurSkinState is true.
void DownMenuManager::SkinTipEffectAnim(bool) {
    bool v = AccountData::getNewCarIs || AccountData::GetCurSkinState();
    for (auto& g : skinEffAnim)
        if (g && g->activeSelf() != v) g->SetActive(v);
}

// Index 2 closes the task panel and leaves the garage open; index 0 closes both. An index outside
// the list leaves all highlights off but is still stored. The closing happens inside the loop over
// allShadows, so it relies on that list having entries 1 and 2.
void DownMenuManager::SettingShadowState(int index) {
    for (int i = 0; i < int(allShadows.size()); ++i) {
        if (allShadows[size_t(i)]) allShadows[size_t(i)]->SetActive(false);
        if (i == 1 && index != 1) UIMgr::Instance()->CloseUI("TaskPanelNew");
        if (i == 2 && index != 2) UIMgr::Instance()->CloseUI("GaragePanelNew");
    }
    if (index >= 0 && size_t(index) < allShadows.size() && allShadows[size_t(index)]) allShadows[size_t(index)]->SetActive(true);
    AccountData::curPanelIndex = index;
    DwTipOff();
}

void DownMenuManager::TaskTab() {
    if (Busy(1)) return;
    FrameWork::Utils::GASendEvent("EnterMission");
    // Stored before the panel opens, so code run by the opening already sees the new tab.
    AccountData::curPanelIndex = 1;
    CarBtn(false);
    Open("TaskPanelNew");
    SoundMgr::Instance()->PlaySoundEffect("click");
    // Coming from the garage, this is the call that closes GaragePanelNew.
    SettingShadowState(1);
    DwTipOff();
}

void DownMenuManager::HallTab() {
    if (Busy(0)) return;
    UIMgr::Instance()->CloseUI("TaskPanelNew");
    UIMgr::Instance()->CloseUI("GaragePanelNew");
    AccountData::curPanelIndex = 0;
    // Rewards may have been claimed in the task panel just closed, so the dots are recomputed.
    Hub()->taskTipAnim.Invoke();
    ShowHallCar(true);
    CarBtn(true);
    SettingShadowState(0);
    DwTipOff();
}

void DownMenuManager::GarageTab() {
    if (Busy(2)) return;
    FrameWork::Utils::GASendEvent("EnterGarage");
    AccountData::curPanelIndex = 2;
    Open("GaragePanelNew");
    SoundMgr::Instance()->PlaySoundEffect("click");
    ShowHallCar(false);
    CarBtn(false);
    // Coming from the tasks, this is the call that closes TaskPanelNew.
    SettingShadowState(2);
    DwTipOff();
}
