/*
 * Counts play time up to 600 seconds, then offers an award. OnEnable loads the stored count and
 * Update drives TimerStep, which either adds the frame's time and shows what is left or, once
 * full, enables and shakes the award button. Award sets the count back to 0 and opens the reward
 * panel. The count is held both in currentTime and in the prefs; at full, a lower stored value
 * wins and counting goes on from it.
 */
#include "lobby/SkillCoolingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "data/tables/GameTipInfo.h"

using engine::PlayerPrefs;
using FrameWork::DelegateMgr;

// Fractions are dropped before subtracting: for 75.9 s, m is 1 and s is 15, so 600 - 75 = 525 s
// remain and the text is "08:45". Past the target it stays at "00:00".
std::string SkillCoolingManager::TimeLeftText(float elapsed) {
    int m = int(elapsed) / 60, s = int(elapsed) % 60;
    int left = std::max(0, int(kFull) - (60 * m + s));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", left / 60, left % 60);
    return buf;
}

float SkillCoolingManager::StoredPlayTime() {
    return std::min(profile::ReadFloat(DataSaveKeyValues::currentTime, 0, 0, 1e9f), kFull);
}

void SkillCoolingManager::Start() {
    if (onlineRewardBtn) onlineRewardBtn->onClick.AddListener(this, [this] { Award(); });
    if (clickTip)
        clickTip->onClick.AddListener(this, [] {
            FrameWork::TipsMgr::Instance()->OpenTips(AccountData::language != 0 ? "Get time non-arrival" : GameTipInfo::hall_tipMsg0_3, 0);
        });
    auto* hub = DelegateMgr::Instance();
    // OnEnable tries the same registration; adding only to an empty slot keeps the handler from
    // being there twice.
    if (!hub->updateSkillCoolImg) hub->updateSkillCoolImg.Add(this, &SkillCoolingManager::TimerStep);
}

void SkillCoolingManager::OnEnable() {
    currentTime = StoredPlayTime();
    auto* hub = DelegateMgr::Instance();
    if (!hub->updateSkillCoolImg) hub->updateSkillCoolImg.Add(this, &SkillCoolingManager::TimerStep);
}

void SkillCoolingManager::OnDisable() { DelegateMgr::Instance()->updateSkillCoolImg.Remove(this, &SkillCoolingManager::TimerStep); }

void SkillCoolingManager::Update() {
    // lastLanguage starts at -1, so the first Update normally loads the suffix, and does so before
    // TimerStep appends it to the label.
    if (AccountData::language != lastLanguage) {
        lastLanguage = AccountData::language;
        tempInfo_1 = AccountData::FromLanguageSettingTxt("main_15");
    }
    TimerStep();
    // A developer key opens an award at once; players never have it.
    if (FrameWork::DevMode::IsOn() && engine::Input::GetKeyDown("g")) {
        UIMgr::Instance()->OpenUI("RewardPanelNew", false, true);
        PlayerPrefs::SetFloat(DataSaveKeyValues::currentTime, currentTime);
    }
}

void SkillCoolingManager::TimerStep() {
    if (currentTime < kFull) {
        currentTime += engine::Time::deltaTime();
        if (coolingImage) coolingImage->SetFillAmount(currentTime / kFull);
        std::string label = TimeLeftText(currentTime) + tempInfo_1;
        if (onlineRewardTimerTxt) onlineRewardTimerTxt->SetText(label);
        if (kFull - currentTime < 600) PlayerPrefs::SetString("CurTimer", label);
        if (onlineRewardBtn) onlineRewardBtn->SetInteractable(false);
        if (clickTip) clickTip->gameObject()->SetActive(true);
        shake_ = 0;
        // It changes every frame: written within a second, reaching full at once.
        if (currentTime < kFull) PlayerPrefs::SetFloatPatiently(DataSaveKeyValues::currentTime, currentTime);
        else PlayerPrefs::SetFloat(DataSaveKeyValues::currentTime, kFull);
    } else {
        // The stored play time is shared with the menu root: an award taken elsewhere restarts it.
        float stored = StoredPlayTime();
        // Relies on the counting branch having written 600 at once on the step that reached it; a
        // delayed write could leave 599 here and drop the count back.
        if (stored < kFull) {
            currentTime = stored;
            return;
        }
        if (onlineRewardBtn) onlineRewardBtn->SetInteractable(true);
        if (clickTip) clickTip->gameObject()->SetActive(false);
        if (coolingImage) coolingImage->SetFillAmount(1);
        PlayerPrefs::SetFloat(DataSaveKeyValues::currentTime, kFull);
        tempInfo_0 = AccountData::FromLanguageSettingTxt("main_11");
        if (onlineRewardTimerTxt) onlineRewardTimerTxt->SetText(tempInfo_0);
        // A small endless shake of the award button.
        shake_ += engine::Time::deltaTime();
        // Each 1.5 s cycle swings for 0.6 s and rests for 0.9 s, by at most 6 degrees: at 0.1 s
        // the angle is 6 * sin(1.8), about 5.8, and at 1.0 s it is 0.
        float wobble = std::fmod(shake_, 1.5f) < 0.6f ? 6.0f * std::sin(shake_ * 18.0f) : 0.0f;
        if (onlineRewardBtn) onlineRewardBtn->gameObject()->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, wobble));
    }
}

void SkillCoolingManager::Award() {
    if (currentTime < kFull) return;
    currentTime = 0;
    if (coolingImage) coolingImage->SetFillAmount(0);
    FrameWork::Utils::GASendEvent("FreeAwardBox");
    // The stored copy is cleared along with currentTime, or the next OnEnable could load 600 and
    // offer the award again.
    PlayerPrefs::SetFloat(DataSaveKeyValues::currentTime, 0);
    UIMgr::Instance()->OpenUI("RewardPanelNew", false, true);
}
