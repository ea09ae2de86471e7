/*
 * Shows the limited-time box icon, counts down to the end of the offer and opens "BoxTipPanel" on
 * a tap. Visibility comes from the offer's active flag at Start and later from the hub, while
 * Update alone notices the end and closes the offer. The remaining time goes both to the icon's
 * own text and to the hub.
 */
#include "lobby/LimitedTimeBoxMono.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/AccountData.h"
#include "data/profile/LimitedTimeBoxData.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/panels/UIMgr.h"
#include "base/Utils.h"
#include "platform/ADCallManager.h"

using FrameWork::DelegateMgr;

void LimitedTimeBoxMono::Start() {
    if (limitedTimeBoxBtn)
        limitedTimeBoxBtn->onClick.AddListener(this, [] {
            AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_OpenLimitBox, PlatformType::None);
            FrameWork::Utils::GASendEvent("LimitBox");
            AccountData::boxCurrentState = BoxCurrentState::NotCanGetBox;
            AccountData::boxOpenPos = 0;
            AccountData::curOpenBoxType = 3;
            if (FrameWork::HasPanelScreen("BoxTipPanel")) UIMgr::Instance()->OpenUI("BoxTipPanel", false, false);
        });
    UpdateLimitedTimeBoxVisible(LimitedTimeBoxData::Instance()->limitedTimeBox_IsActive);
    if (titleTxt) titleTxt->SetText(AccountData::FromLanguageSettingTxt(titleTxt->gameObject()->name()));
}

void LimitedTimeBoxMono::OnEnable() {
    auto* hub = DelegateMgr::Instance();
    // The handler is removed only in OnDestroy, so enabling the object again must not add it a
    // second time.
    if (!hub->updateLimitedTimeBoxVisible) hub->updateLimitedTimeBoxVisible.Add(this, &LimitedTimeBoxMono::UpdateLimitedTimeBoxVisible);
}

void LimitedTimeBoxMono::OnDestroy() {
    DelegateMgr::Instance()->updateLimitedTimeBoxVisible.Remove(this, &LimitedTimeBoxMono::UpdateLimitedTimeBoxVisible);
}

void LimitedTimeBoxMono::UpdateLimitedTimeBoxVisible(bool visible) {
    if (engine::GameObject* icon = limitedTimeBoxParent.get()) icon->SetActive(visible);
}

void LimitedTimeBoxMono::Update() {
    engine::GameObject* icon = limitedTimeBoxParent.get();
    if (!icon || !icon->activeSelf()) return;
    auto* offer = LimitedTimeBoxData::Instance();
    int64_t left = offer->limitedTimeBox_EndTime - FrameWork::Utils::GetTimeStamp(true);
    // At exactly 0 the icon still shows 00:00. Hiding it makes later frames return at the check
    // above, so the closing steps are not repeated each frame.
    if (left < 0) {
        icon->SetActive(false);
        offer->LimitedTimeBox_setActive(false);
        UIMgr::Instance()->CloseUI("BoxTipPanel");
        return;
    }
    // Capped at 5999 seconds, so the text stays within 99:59 and fits the buffer; 125 seconds left
    // gives 02:05.
    int s = int(std::min<int64_t>(left, 99 * 60 + 59));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    if (limitedTimeBoxTime) limitedTimeBoxTime->SetText(buf + AccountData::FromLanguageSettingTxt("main_09"));
    auto* hub = DelegateMgr::Instance();
    hub->updateXianShiBaoXiangTipTxt.Invoke(s / 60, s % 60);
}
