/*
 * Awake publishes the panel in Ins and installs a callback in AllSdkManager that shows it. The
 * callback goes through Ins and not a captured pointer, so it does nothing once the panel is gone.
 */
#include "framework/panels/NoADSTipsPanel.h"

#include "data/tables/Table_text_language.h"
#include "platform/AllSdkManager.h"
#include "data/profile/AccountData.h"

void NoADSTipsPanel::Awake() {
    Ins = this;
    AllSdkManager::showNoAdTips = [] {
        if (Ins) Ins->Show();
    };
}

void NoADSTipsPanel::OnDestroy() {
    // Only the current holder clears Ins, so an older copy being destroyed does not unhook a newer
    // one.
    if (Ins.get() == this) Ins.reset();
}

void NoADSTipsPanel::Show() {
    int language = AccountData::language;
    if (titleText) titleText->SetText(language == 0 ? "提示" : "Notice");
    std::string text;
    if (contentText && Table_text_language::TryGetUIWord("tooltip_05", language, text)) contentText->SetText(text);
    if (root) root->SetActive(true);
}

void NoADSTipsPanel::OnClickCloseBtn() {
    if (root) root->SetActive(false);
}
