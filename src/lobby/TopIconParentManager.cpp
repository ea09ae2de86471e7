/*
 * Keeps the lobby's top bar in step with the profile. Start subscribes the display methods to the
 * hub's events, so later changes arrive as calls with the new value, while OnEnable redraws
 * everything from AccountData each time the bar is enabled. The level-up hint is split in two:
 * DwTipEffectAnim switches it on or off, and Update moves the scale of the first hint object while
 * it is on.
 */
#include "lobby/TopIconParentManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/profile/AccountData.h"
#include "data/profile/ProfilePrefs.h"
#include "data/tables/Table_level.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/UIMgr.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
// Does nothing while the menu is locked against clicks or when no screen is registered under that
// panel name.
void OpenLadder() {
    if (!AccountData::menuIsCanClick) return;
    if (FrameWork::HasPanelScreen("UnLockDwPanel")) UIMgr::Instance()->OpenUI("UnLockDwPanel", false, false);
}
}  // namespace

// Adds the exp of rows 1 up to the current level to curExp. If rows 1 to 3 held 0, 100 and 150, a
// level 3 player with curExp 40 would get 290. The level is clamped to 1..31, a missing row adds
// nothing, and the sum is kept in 64 bits and capped before it is narrowed to int.
int TopIconParentManager::TotalCrowns() {
    int level = std::min(std::max(AccountData::CurLevel(), 1), 31);
    long long total = (long long)AccountData::curExp;
    for (int l = 1; l <= level; ++l)
        if (const Table_level::Data* row = Table_level::data().Find(l)) total += row->exp;
    return int(std::min<long long>(total, INT32_MAX));
}

void TopIconParentManager::Start() {
    auto* hub = DelegateMgr::Instance();
    hub->updateMenuGoldNumTxt.Add(this, &TopIconParentManager::UpdateGoldNumTxt);
    hub->updateMenuDiamondNumTxt.Add(this, &TopIconParentManager::UpdateDiamondNumTxt);
    hub->dwTipAnim.Add(this, &TopIconParentManager::DwTipEffectAnim);
    hub->closeMenuAllTipKuang.Add(this, &TopIconParentManager::CloseMenuAllTipKuang);
    // Unlike the other events, this one is subscribed to only while it has no handler yet.
    if (!hub->settingTopAnimColor) hub->settingTopAnimColor.Add(this, &TopIconParentManager::SettingTopAnimColor);
    hub->updateMenuExpValue.Add(this, &TopIconParentManager::UpdateExpValue);
    // The icon and its parent can each carry a button, and either one opens the ladder.
    if (engine::Image* icon = curDwImg.get()) {
        if (auto* b = icon->gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener(this, [] { OpenLadder(); });
        if (GameObject* p = icon->gameObject()->parent())
            if (auto* b = p->GetComponent<engine::Button>()) b->onClick.AddListener(this, [] { OpenLadder(); });
    }
    AccountData::ChangeGold(0);
    UpdateGoldNumTxt(profile::ReadInt("Gold", 0));
    UpdateDiamondNumTxt(profile::ReadInt("diamondNum", 0));
}

void TopIconParentManager::OnEnable() {
    int level = std::min(std::max(AccountData::CurLevel(), 1), 31);
    // Stays 1 at level 31, which has no next level to measure against, and also when the next row
    // is missing or its exp is not positive. Otherwise a curExp of 30 against a next exp of 120
    // gives 0.25.
    float fill = 1;
    if (level < 31)
        if (const Table_level::Data* next = Table_level::data().Find(level + 1); next && next->exp > 0)
            fill = AccountData::curExp / float(next->exp);
    if (curDwExp) curDwExp->SetFillAmount(fill);
    std::string icon = AccountData::LoadPlayerDuanWeiImg(0);
    // An empty name leaves the icon that is already shown.
    if (curDwImg && !icon.empty()) curDwImg->sprite = icon;
    UpdateExpValue(0);
    UpdateGoldNumTxt(AccountData::gold);
    UpdateDiamondNumTxt(AccountData::diamondNum);
    DwTipEffectAnim(AccountData::upLevelState == 1);
}

void TopIconParentManager::Update() {
    // Element 0 of dwTipAnim is the one that pulses; the others are only shown and hidden.
    if (!pulsing_ || dwTipAnim.empty() || !dwTipAnim[0]) return;
    pulseTime_ += engine::Time::deltaTime();
    // Out to 1.2 and back over two seconds, endlessly.
    float k = std::fmod(pulseTime_, 2.0f);
    float s = 1 + 0.2f * (k < 1 ? k : 2 - k);
    dwTipAnim[0]->transform()->SetLocalScale({s, s, 1});
}

void TopIconParentManager::UpdateGoldNumTxt(int gold) {
    if (goldNumTxt) goldNumTxt->SetText(std::to_string(gold));
}
void TopIconParentManager::UpdateDiamondNumTxt(int diamond) {
    if (diamondNumTxt) diamondNumTxt->SetText(std::to_string(diamond));
}
// The argument is ignored: the text is worked out afresh from the profile, which is why OnEnable
// can pass 0.
void TopIconParentManager::UpdateExpValue(float) {
    if (curExpTxt) curExpTxt->SetText(std::to_string(TotalCrowns()));
}

void TopIconParentManager::DwTipEffectAnim(bool openIs) {
    if (!dwTipAnim.empty() && dwTipAnim[0]) {
        // A change of state resets the scale, since Update stops touching it once the pulse is off
        // and would leave it at whatever size it had reached.
        if (openIs != pulsing_) dwTipAnim[0]->transform()->SetLocalScale({1, 1, 1});
        pulsing_ = openIs;
        // Restarts the cycle on every call, even when the pulse was already running.
        pulseTime_ = 0;
    }
    for (size_t i = 1; i < dwTipAnim.size(); ++i)
        if (GameObject* g = dwTipAnim[i].get()) g->SetActive(openIs);
}

void TopIconParentManager::CloseMenuAllTipKuang() {
    for (auto& g : allTipKuang)
        if (g) g->SetActive(false);
    auto* hub = DelegateMgr::Instance();
    hub->settingHallCarDwTipKuangState.Invoke(0);
}

// Switches the Image components and not the objects, so it is independent of DwTipEffectAnim: a
// hint shows only when its object is active and its image enabled.
void TopIconParentManager::SettingTopAnimColor(bool settingColor) {
    for (size_t i = 1; i < dwTipAnim.size(); ++i)
        if (GameObject* g = dwTipAnim[i].get())
            if (auto* img = g->GetComponent<engine::Image>()) img->SetEnabled(settingColor);
}
