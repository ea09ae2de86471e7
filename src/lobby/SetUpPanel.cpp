/*
 * Turns a press on either language button into a stored choice, a refresh of the listening screens
 * and the closing of the chooser.
 */
#include "lobby/SetUpPanel.h"

#include "data/profile/AccountData.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/panels/UIMgr.h"

void SetUpPanel::Start() {
    if (engine::Button* b = chineseBtn.get()) b->onClick.AddListener(this, [this] { Choose(0); });
    if (engine::Button* b = englishBtn.get()) b->onClick.AddListener(this, [this] { Choose(1); });
}

void SetUpPanel::Choose(int language) {
    AccountData::ChangeLanguage(language);
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Invoked after the language is stored, so that listeners reading AccountData find the new
    // one.
    hub->changeLanguage.Invoke();
    UIMgr::Instance()->CloseUI("SetUpPanel");
    SoundMgr::Instance()->PlaySoundEffect("click");
}
