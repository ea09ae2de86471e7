/*
 * Runs the settings screen: each control writes its change to AccountData, and the widgets are
 * then redrawn from what is stored there. Start attaches the listeners and draws once; DrawTexts
 * is the common redraw for captions, switches and the dropdown, and also answers language changes
 * raised elsewhere. The nickname takes its own path through EndEdit, which checks it before
 * storing, and Back looks at the field once more before it closes the panel.
 */
#include "lobby/SettingPanel.h"

#include "data/profile/AccountData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"
#include "framework/sound/SoundMgr.h"
#include "framework/tips/TipsMgr.h"
#include "framework/panels/UIMgr.h"

using engine::GameObject;
using FrameWork::DelegateMgr;

namespace {
// A missing button or child is skipped, so a layout may leave out a switch.
void Show(engine::Button* b, const char* child, bool on) {
    if (b)
        if (GameObject* g = b->gameObject()->FindChild(child)) g->SetActive(on);
}
// The child may be a path such as "openBg/openTxt", which reaches the caption inside a switch
// face.
void Label(engine::Button* b, const char* child, const char* id) {
    if (b)
        if (GameObject* g = b->gameObject()->FindChild(child))
            if (auto* t = g->GetComponent<engine::Text>()) t->SetText(AccountData::FromLanguageSettingTxt(id));
}
}  // namespace

void SettingPanel::Start() {
    DelegateMgr::Instance()->changeLanguage.Add(this, &SettingPanel::DrawTexts);
    DrawTexts();
    if (backBtn) backBtn->onClick.AddListener(this, [this] { Back(); });
    if (soundBtn)
        soundBtn->onClick.AddListener(this, [this] {
            // The flag is stored first, and the face is then drawn from the stored value, so the
            // picture cannot drift from the setting.
            AccountData::SetSoundEnabled(!AccountData::enableSound);
            Toggle(soundBtn.get(), AccountData::enableSound);
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    if (musicBtn)
        musicBtn->onClick.AddListener(this, [this] {
            AccountData::SetMusicEnabled(!AccountData::enableMusic);
            Toggle(musicBtn.get(), AccountData::enableMusic);
            // The music player follows the stored switch at its next frame (volume 1 or 0).
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    if (vibrationBtn)
        vibrationBtn->onClick.AddListener(this, [this] {
            AccountData::SetVibrationEnabled(!AccountData::enableVibration);
            Toggle(vibrationBtn.get(), AccountData::enableVibration);
            SoundMgr::Instance()->PlaySoundEffect("click");
        });
    if (nickName) nickName->SetText(AccountData::nickName);
    if (settingNickName) {
        // Filling the field by code must not raise its events, or it would look like an edit by
        // the player.
        settingNickName->SetTextWithoutNotify(AccountData::nickName);
        settingNickName->onEndEdit.AddListener(this, [this](const std::string& t) { EndEdit(t); });
    }
    if (dropdownLanguage) dropdownLanguage->onValueChanged.AddListener(this, [this](int v) { ChangeLanguage(v); });
}

void SettingPanel::OnEnable() {
    // The stored name is put back at each opening, which drops text left over in the field.
    if (nickName) nickName->SetText(AccountData::nickName);
    if (settingNickName) settingNickName->SetTextWithoutNotify(AccountData::nickName);
}

// The two faces are always set as opposites, so exactly one is visible.
void SettingPanel::Toggle(engine::Button* b, bool on) {
    Show(b, "openBg", on);
    Show(b, "closeBg", !on);
}

void SettingPanel::DrawTexts() {
    // Both captions are written, the hidden one too, so that a later flip of the switch needs no
    // new text.
    for (engine::Button* b : {soundBtn.get(), musicBtn.get(), vibrationBtn.get()}) {
        Label(b, "openBg/openTxt", "setting_07");
        Label(b, "closeBg/closeTxt", "setting_08");
    }
    Toggle(soundBtn.get(), AccountData::enableSound);
    Toggle(musicBtn.get(), AccountData::enableMusic);
    Toggle(vibrationBtn.get(), AccountData::enableVibration);
    // These labels carry their text id as object name, for example "setting_03" for the sound
    // title; renaming the object changes the text it gets.
    for (engine::Text* t : {nickNameTitletxt.get(), soundTitleTxt.get(), musicTitleTxt.get(), vibrationTitleTxt.get()})
        if (t) t->SetText(AccountData::FromLanguageSettingTxt(t->gameObject()->name()));
    if (titleTxt) titleTxt->SetText(AccountData::FromLanguageSettingTxt("setting_01"));
    if (txtSetting_06) txtSetting_06->SetText(AccountData::FromLanguageSettingTxt("setting_06"));
    // Set without notice, because a notice would call ChangeLanguage, which calls DrawTexts again.
    // A language other than 0 shows as option 1.
    if (dropdownLanguage) dropdownLanguage->SetValueWithoutNotify(AccountData::language == 0 ? 0 : 1);
}

// A valid name goes to memory, to the prefs and to the label together. A refused one leaves all
// three alone: the field returns to the stored name and a tip explains.
void SettingPanel::EndEdit(const std::string& text) {
    if (AccountData::ValidNickName(text)) {
        AccountData::nickName = text;
        engine::PlayerPrefs::SetString("nickName", text);
        if (nickName) nickName->SetText(text);
        return;
    }
    if (settingNickName) settingNickName->SetTextWithoutNotify(AccountData::nickName);
    FrameWork::TipsMgr::Instance()->OpenTips(AccountData::FromLanguageSettingTxt("setting_09"), 1);
}

void SettingPanel::Back() {
    // A space in the field stops the closing: the stored name is restored and the panel stays
    // open, so the player sees that the text was not taken.
    if (settingNickName && settingNickName->text().find(' ') != std::string::npos) {
        settingNickName->SetTextWithoutNotify(AccountData::nickName);
        return;
    }
    UIMgr::Instance()->CloseUI("SettingPanelNew");
    auto* hub = DelegateMgr::Instance();
    hub->backToMainPanel.Invoke();
    SoundMgr::Instance()->PlaySoundEffect("click");
}

void SettingPanel::ChangeLanguage(int value) {
    AccountData::ChangeLanguage(value == 0 ? 0 : 1);
    // Runs after the store, since the captions are looked up in the current language.
    DrawTexts();
    auto* hub = DelegateMgr::Instance();
    // The map name is shown outside this panel, so its owner is told to write it again.
    hub->updateCurrentMapNameTxt.Invoke(AccountData::curMapIndex);
}
