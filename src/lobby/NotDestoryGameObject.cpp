/*
 * Keeps the lobby's lasting state and answers the delegates other panels fire. OnEnable loads the
 * profile and finds the two menu bars, then Start subscribes the handlers and sets the bars for
 * the first time. Update advances the saved play time and retries a box flight that could not
 * start yet. Scene objects are looked up when needed and kept in references, and handlers do
 * nothing for an object that is not found.
 */
#include "lobby/NotDestoryGameObject.h"

#include <algorithm>

#include "battle/result/EndPanelPayout.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/UIMgr.h"
#include "lobby/SkillCoolingManager.h"

using engine::GameObject;
using engine::PlayerPrefs;
using FrameWork::DelegateMgr;

void NotDestoryGameObject::Awake() { engine::Log::SetEnabled(AccountData::debugIs); }

void NotDestoryGameObject::OnEnable() {
    AccountData::GetAccountData();
    // A match whose payment a crash cut short is finished here, once; never while it is on screen.
    if (!UIMgr::Instance()->GetOpenUI("EndPanel")) EndPanelPayout::SettleUnfinished();
    if (!topIconParent) topIconParent = GameObject::Find(menuPath + "/TopIconParent");
    if (!downBtnParent) downBtnParent = GameObject::Find(menuPath + "/DownBtnParent");
}

void NotDestoryGameObject::Start() {
    if (!dialogRoot) dialogRoot = GameObject::Find("Dialog/DialogRoot");
    if (!tipDialogRoot) tipDialogRoot = GameObject::Find("Dialog/TipDialogRoot");
    // Starts without delay and repeats every second; the tick only passes the call on to the
    // listeners of updateBoxTimerTxt.
    InvokeRepeating("UpdateBoxTimerTxt_MainPanel", 0, 1, [this] { UpdateBoxTimerTxt_MainPanel(); });
    currentTime = SkillCoolingManager::StoredPlayTime();
    auto* hub = DelegateMgr::Instance();
    hub->loadPanelAnim.Add(this, &NotDestoryGameObject::LoadPanelAnim);
    hub->settingHallLightState.Add(this, &NotDestoryGameObject::SettingHallLightState);
    hub->settingMenuState.Add(this, &NotDestoryGameObject::SettingMenuState);
    if (!hub->endGetBoxAnim) hub->endGetBoxAnim.Add(this, &NotDestoryGameObject::EndGetBoxAnim);
    hub->openWatchADGetCarOrSkinPanel.Add(this, &NotDestoryGameObject::OpenWatchADGetCarOrSkinPanel);
    bool played = profile::ReadInt("myGuidenceIsPlay", 0) == 1;
    // Until myGuidenceIsPlay is stored as 1, both the top bar and the bottom tabs start hidden.
    SettingMenuState(played, played);
}

void NotDestoryGameObject::Update() {
    // A waiting flight is dropped once playEndGetBoxAnim is cleared; otherwise it is tried each
    // frame until StartBoxFlight succeeds.
    if (boxFlightPending_ && (!AccountData::playEndGetBoxAnim || StartBoxFlight())) boxFlightPending_ = false;
    if (currentTime < kPlayTimeTarget) {
        // Saved at most full: the award waits there until it is taken.
        currentTime = std::min(currentTime + engine::Time::deltaTime(), kPlayTimeTarget);
        // It changes every frame: written within a second, reaching the target at once.
        if (currentTime < kPlayTimeTarget) PlayerPrefs::SetFloatPatiently(DataSaveKeyValues::currentTime, currentTime);
        else PlayerPrefs::SetFloat(DataSaveKeyValues::currentTime, currentTime);
    } else {
        // At the target the stored value is read again each frame, so counting resumes by itself
        // once the store holds less than 600.
        currentTime = SkillCoolingManager::StoredPlayTime();
    }
}

void NotDestoryGameObject::UpdateBoxTimerTxt_MainPanel() {
    auto* hub = DelegateMgr::Instance();
    hub->updateBoxTimerTxt.Invoke();
}

void NotDestoryGameObject::LoadPanelAnim() {
    if (!tipDialogRoot) return;
    if (!loadPanelAnim) loadPanelAnim = tipDialogRoot->FindChild("LoadPanelAnim");
    if (GameObject* overlay = loadPanelAnim.get()) overlay->SetActive(true);
}

void NotDestoryGameObject::SettingHallLightState(bool lightState) {
    // Looked up again while the reference is empty; without a ModelGroup in the scene the call has
    // no effect.
    if (!hallAllLights)
        if (GameObject* group = GameObject::Find("ModelGroup")) hallAllLights = group->FindChild("allLights");
    if (GameObject* lights = hallAllLights.get()) lights->SetActive(lightState);
}

void NotDestoryGameObject::SettingMenuState(bool menuState1, bool menuState2) {
    auto* hub = DelegateMgr::Instance();
    if (GameObject* top = topIconParent.get()) top->SetActive(menuState1);
    if (GameObject* tabs = downBtnParent.get()) {
        tabs->SetActive(menuState2);
        hub->skinTipAnim.Invoke(false);
    }
    // Runs on every menu change, whichever bars exist, and hides each NewTipKuangManager frame.
    hub->closeMenuAllTipKuang.Invoke();
}

void NotDestoryGameObject::EndGetBoxAnim() {
    // With a won box to show, the flight starts now or is left to Update; otherwise the car or
    // skin offer is requested through its delegate, which this class also handles.
    if (AccountData::playEndGetBoxAnim) {
        boxFlightPending_ = !StartBoxFlight();
        if (boxFlightPending_) engine::Log::Debug("NotDestoryGameObject: the won box flies in once the hall is built");
        return;
    }
    auto* hub = DelegateMgr::Instance();
    hub->openWatchADGetCarOrSkinPanel.Invoke();
}

bool NotDestoryGameObject::StartBoxFlight() {
    if (!canvas_EndGetBoxAnim) canvas_EndGetBoxAnim = GameObject::Find("Canvas_EndGetBoxAnim");
    GameObject* canvas = canvas_EndGetBoxAnim.get();
    GameObject* bg = canvas ? canvas->FindChild("BG_EndAnim") : nullptr;
    // Returning false at a missing object leaves the flight pending, so the search is repeated on
    // the next frame.
    if (!bg) return false;
    if (!endGetBoxAnim) endGetBoxAnim = bg->FindChild("EndGetBoxAnim");
    GameObject* anim = endGetBoxAnim.get();
    if (!anim) return false;
    anim->SetActive(true);
    return true;
}

void NotDestoryGameObject::OpenWatchADGetCarOrSkinPanel() {
    int n = AccountData::gameTimes;
    // Lets through match counts 1, 2, 4, 6 and so on; 0, 3 and 5 stop here.
    if (n != 1 && !(n >= 2 && n % 2 == 0)) return;
    if (!FrameWork::HasPanelScreen("WatchADGetCarOrSkinPanel")) {
        engine::Log::Debug("NotDestoryGameObject: the car or skin offer is not built yet");
        return;
    }
    UIMgr::Instance()->OpenUI("WatchADGetCarOrSkinPanel", false, false);
}
