/*
 * Shows, toggles or hides the tip frame when the hub raises its state event, and writes the label
 * in the current language. Start finds the frame and subscribes; OnDestroy unsubscribes. Both text
 * paths end in SettingTxtLanguage, which records the language it wrote.
 */
#include "framework/tips/TipDialogRoot.h"

#include "data/profile/AccountData.h"
#include "data/tables/Table_text_language.h"
#include "base/DelegateMgr.h"

std::string TipDialogRoot::BreakLines(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '_') c = '\n';
    return out;
}

void TipDialogRoot::Start() {
    // A frame that is already set skips the whole lookup, its label and first text included.
    if (!carDwTipKuang) {
        if (engine::GameObject* root = engine::GameObject::Find("Dialog/TipDialogRoot")) {
            carDwTipKuang = root->FindChild("tipKuang");
            if (engine::GameObject* k = carDwTipKuang.get())
                if (engine::GameObject* t = k->FindChild("Text")) carDwTipTxt = t->GetComponent<engine::Text>();
            if (carDwTipKuang) SettingTxtLanguage();
        }
    }
    // Once per behaviour; it leaves the hub again when it is destroyed.
    if (!subscribed_) {
        FrameWork::DelegateMgr::Instance()->settingHallCarDwTipKuangState.Add(this, &TipDialogRoot::SettingHallCarDwTipKuang);
        // The flag pairs one Add with one Remove, however often Start runs.
        subscribed_ = true;
    }
}

void TipDialogRoot::OnDestroy() {
    if (!subscribed_) return;
    FrameWork::DelegateMgr::Instance()->settingHallCarDwTipKuangState.Remove(this, &TipDialogRoot::SettingHallCarDwTipKuang);
    subscribed_ = false;
}

void TipDialogRoot::SettingTxtLanguage() {
    int language = AccountData::language;
    std::string text;
    // A missing word keeps the old text and leaves lastLanguage alone, so UpdateTxtLanguage tries
    // again while the two languages differ.
    if (!Table_text_language::TryGetUIWord("tooltip_03", language, text)) return;
    if (engine::Text* t = carDwTipTxt.get()) t->SetText(BreakLines(text));
    lastLanguage = language;
}

void TipDialogRoot::UpdateTxtLanguage() {
    if (lastLanguage != AccountData::language) SettingTxtLanguage();
}

void TipDialogRoot::SettingHallCarDwTipKuang(int state) {
    engine::GameObject* kuang = carDwTipKuang.get();
    if (!kuang) return;
    switch (state) {
        case 2:
            kuang->SetActive(true);
            SettingTxtLanguage();
            break;
        case 1:
            // Flips the frame's own active flag; the text is rewritten even when this hides it.
            kuang->SetActive(!kuang->activeSelf());
            SettingTxtLanguage();
            break;
        case 0:
            kuang->SetActive(false);
            break;
        default:
            break;
    }
}
