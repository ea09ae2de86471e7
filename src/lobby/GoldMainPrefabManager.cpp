/*
 * Handles the top bar's currency buttons. The info buttons go through ToggleTip, which keeps one
 * bubble open at a time; the plus buttons go through AddMoney, which records the currency and ad
 * id in AccountData and opens the gift popup that reads them. Both are refused while
 * menuIsCanClick is false, though the click sound still plays.
 */
#include "lobby/GoldMainPrefabManager.h"

#include <string>

#include "data/profile/AccountData.h"
#include "engine/ui/Text.h"
#include "base/DelegateMgr.h"
#include "framework/panels/DialogHierarchy.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"
#include "data/tables/GameTipInfo.h"
#include "platform/ADCallManager.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
void HideDwTip() {
    auto* hub = DelegateMgr::Instance();
    hub->settingHallCarDwTipKuangState.Invoke(0);
}
// The tips' highlight yellow is meant for a dark frame; on the white bubble it is drawn in the
// darker gold ink the light panels use for amounts.
std::string OnLightBubble(std::string text) {
    static const std::string light = "#FFCD36", dark = "#B87400";
    // The search resumes after the inserted colour, so each match is replaced once and the loop
    // ends.
    for (size_t at = text.find(light); at != std::string::npos; at = text.find(light, at + dark.size())) text.replace(at, light.size(), dark);
    return text;
}

// Does nothing when the bubble, its child named Text or the text component is missing.
void SetTipText(GameObject* tip, const char* textId) {
    if (!tip) return;
    if (GameObject* t = tip->FindChild("Text"))
        if (auto* text = t->GetComponent<engine::Text>())
            text->SetText(OnLightBubble(GameTipInfo::Lines(AccountData::FromLanguageSettingTxt(textId))));
}
}  // namespace

void GoldMainPrefabManager::Start() {
    // Holds no references, so the listeners can copy it and outlive Start.
    auto click = [] { SoundMgr::Instance()->PlaySoundEffect("click"); };
    if (glodTipBtn) glodTipBtn->onClick.AddListener(this, [this, click] { ToggleTip(goldTip.get(), diamondTip.get(), "tooltip_01"); click(); });
    if (diamondTipBtn) diamondTipBtn->onClick.AddListener(this, [this, click] { ToggleTip(diamondTip.get(), goldTip.get(), "tooltip_02"); click(); });
    if (addGoldBtn) addGoldBtn->onClick.AddListener(this, [click] { AddMoney(0); click(); });
    if (addDiamondBtn) addDiamondBtn->onClick.AddListener(this, [click] { AddMoney(1); click(); });
    FillTips();
}

void GoldMainPrefabManager::FillTips() {
    SetTipText(goldTip.get(), "tooltip_01");
    SetTipText(diamondTip.get(), "tooltip_02");
}

// Bubbles left open when the bar was hidden do not reappear with it.
void GoldMainPrefabManager::OnEnable() {
    for (GameObject* g : {goldTip.get(), diamondTip.get()})
        if (g) g->SetActive(false);
    for (auto& g : otherTipObj)
        if (g) g->SetActive(false);
    HideDwTip();
}

void GoldMainPrefabManager::ToggleTip(GameObject* tip, GameObject* other, const char* textId) {
    if (!AccountData::menuIsCanClick || !tip) return;
    for (auto& g : otherTipObj)
        if (g && g.get() != tip) g->SetActive(false);
    HideDwTip();
    tip->SetActive(!tip->activeSelf());
    if (other) other->SetActive(false);
    // Looked up again at each tap, so a language changed since Start shows in the bubble.
    SetTipText(tip, textId);
}

void GoldMainPrefabManager::AddMoney(int type) {
    if (!AccountData::menuIsCanClick) return;
    // The ad id and the currency must be set before the popup opens: it picks its icon and amount
    // from the currency in OnEnable, and plays this ad id later.
    AccountData::curPlayAD_ID =
        ADCallManager::GetAdIDManager(type == 0 ? ADPosType::AD_MenuPanel_GetGold : ADPosType::AD_MenuPanel_GetDiamond, PlatformType::None);
    AccountData::addMoneyTypeAD = type;
    UIMgr::Instance()->OpenUI("HallAdvertiseTipKuang", false, false);
    auto* hub = DelegateMgr::Instance();
    // Selects the hall tab, which also closes an open task or garage panel.
    hub->settingMenuShadowState.Invoke(0);
    HideDwTip();
}
