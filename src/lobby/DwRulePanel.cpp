/*
 * Fills the popup's texts on opening and closes it from either the backdrop or the cross. OnEnable
 * and OnDisable are a pair: the first changes the menu state and hides the hall car, the second
 * brings both back, however the popup was closed.
 */
#include "lobby/DwRulePanel.h"

#include "data/profile/AccountData.h"
#include "base/DelegateMgr.h"
#include "framework/HallCar.h"
#include "framework/panels/UIMgr.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"

using FrameWork::DelegateMgr;

void DwRulePanel::Start() {
    for (engine::Button* b : {bgCloseBtn.get(), closeBtn.get()})
        if (b)
            b->onClick.AddListener(this, [] {
                UIMgr::Instance()->CloseUI("DwRulePanel");
                SoundMgr::Instance()->PlaySoundEffect("click");
            });
}

void DwRulePanel::OnEnable() {
    auto* hub = DelegateMgr::Instance();
    hub->settingMenuState.Invoke(true, false);
    ShowHallCar(false);
    for (auto& t : allText)
        if (engine::Text* text = t.get()) {
            // The name of the text's object doubles as its text id. An empty lookup keeps the text
            // already there.
            std::string s = AccountData::FromLanguageSettingTxt(text->gameObject()->name());
            if (!s.empty()) text->SetText(s);
        }
}

void DwRulePanel::OnDisable() {
    auto* hub = DelegateMgr::Instance();
    hub->settingMenuState.Invoke(true, true);
    ShowHallCar(true);
    hub->closeMenuAllTipKuang.Invoke();
}
