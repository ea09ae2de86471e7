/*
 * Runs an offer that ends in the start of a match, with or without a bonus earned from an ad.
 * Receive picks the route (ads switched off, ad available, or no ad), and its routes lead to
 * StartGame, as does the start button. Ad results arrive through the delegate hub: two static
 * callbacks record the reward, while the close request only sets a flag that Update acts on in the
 * next frame.
 */
#include "lobby/StrongerPanel.h"

#include <algorithm>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"
#include "platform/ADCallManager.h"

using FrameWork::DelegateMgr;

namespace {
std::string Bonus(const std::string& label) {
    return "<color=\"#FFFFFF\">" + label + "</color> <color=\"#FFFC00\">+50%</color>";
}
void SetScale(engine::GameObject* g, float s) {
    if (g) g->transform()->SetLocalScale({s, s, 1});
}
}  // namespace

void StrongerPanel::Start() {
    if (receiveBtn) receiveBtn->onClick.AddListener(this, [this] { Receive(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    if (startBtn) startBtn->onClick.AddListener(this, [this] { StartGame(); SoundMgr::Instance()->PlaySoundEffect("click"); });
    auto* hub = DelegateMgr::Instance();
    if (!hub->strongPanelCloseAD) hub->strongPanelCloseAD.Add(this, &StrongerPanel::StrongPanelCloseAD);
    // These two handlers capture no panel and are added without an owner; they write only to
    // shared profile and game data, so they need no live instance.
    if (!hub->strongPanelAD) hub->strongPanelAD.Add([] { ReceiveCallBack(); });
    if (!hub->strongPanelEndAD) hub->strongPanelEndAD.Add([] { AsdReceiveCallBack(); });
}

void StrongerPanel::OnEnable() {
    auto* hub = DelegateMgr::Instance();
    hub->settingMenuState.Invoke(false, false);
    openTime_ = 0;
    SetScale(view.get(), 0.5f);
    // The object names serve as the text keys, so renaming one of these objects changes what it
    // displays. The receive button is the exception below: its key is the name of its parent.
    for (engine::Text* t : {titleTxt.get(), titleMTxt.get()})
        if (t) t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
    for (engine::Text* t : {speedTxt.get(), impactTxt.get(), stabilityTxt.get()})
        if (t) t->SetText(Bonus(AccountData::FromLanguageSettingTxt(t->gameObject()->name())));
    if (receiveBtn)
        if (engine::GameObject* p = receiveBtn->gameObject()->parent())
            if (auto* t = receiveBtn->gameObject()->GetComponentInChildren<engine::Text>(true))
                t->SetText(AccountData::FromLanguageSettingTxt(p->name()));
    if (startBtn)
        if (auto* t = startBtn->gameObject()->GetComponentInChildren<engine::Text>(true))
            t->SetText(AccountData::FromLanguageSettingTxt(startBtn->gameObject()->name()));
}

void StrongerPanel::OnDisable() { SetScale(view.get(), 0.5f); }

void StrongerPanel::Update() {
    // The body grows from half size to full over half a second, linearly.
    openTime_ += engine::Time::deltaTime();
    // At 0.25 s the scale is 0.5 + 0.5 * 0.5 = 0.75; the min holds it at 1 from 0.5 s on.
    SetScale(view.get(), 0.5f + 0.5f * std::min(openTime_ / 0.5f, 1.0f));
    if (strongPanelCloseADIs) {
        strongPanelCloseADIs = false;
        StartGame();
    }
}

void StrongerPanel::Receive() {
    // With ads switched off the reward mark is set directly, the same one ReceiveCallBack sets
    // after an ad.
    if (AccountData::closeADIs) {
        AccountData::receiveCallBackIs_StrongPanel = true;
        StartGame();
        return;
    }
    if (AccountData::IsCanPlayAD()) {
        AccountData::curPlayAD_ID = ADCallManager::GetAdIDManager(ADPosType::AD_LoadingPanel_StartStrong, PlatformType::None);
        auto* hub = DelegateMgr::Instance();
        if (hub->playNewRewardAD) {
            hub->playNewRewardAD.Invoke(AccountData::curPlayAD_ID, [this] { StartGame(); });
            return;
        }
        // Without a listener to play the ad, control falls through to the tip below, and the match
        // still starts.
        engine::Log::Warn("StrongerPanel: no rewarded-ad service");
    }
    FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt("tooltip_05"), 0);
    StartGame();
}

void StrongerPanel::StartGame() {
    // Cleared before the early return, so a late close request cannot linger and shut the panel
    // the next time it opens.
    strongPanelCloseADIs = false;
    // Once: the ad's close request and its callback both land here in one frame.
    if (!gameObject()->activeInHierarchy()) return;
    UIMgr::Instance()->CloseUI("StrongerPanel");
    auto* hub = DelegateMgr::Instance();
    hub->startGoToMainGameScene.Invoke();
}

void StrongerPanel::ReceiveCallBack() { AccountData::receiveCallBackIs_StrongPanel = true; }

// Turns the bonus itself on and reports index 4 to both the tasks and the achievements;
// ReceiveCallBack only sets a mark.
void StrongerPanel::AsdReceiveCallBack() {
    GameData::Instance()->Stronger = true;
    AccountData::ChangeTask(4, false);
    AccountData::ChangeAchieve(4, false);
}
