/*
 * Shows and hides one notice by switching root, after filling its texts in the current language.
 */
#include "platform/NoADSTipsPanel.h"

#include "data/tables/Table_text_language.h"
#include "tutorial/MyGuidenceScenceStaticData.h"

void NoADSTipsPanel::Awake() { Ins = this; }

void NoADSTipsPanel::OnDestroy() {
    if (Ins.get() == this) Ins.reset();
}

void NoADSTipsPanel::Show() {
    int language = MyGuidenceScenceStaticData::language;
    if (titleText) titleText->SetText(language == 0 ? "提示" : "Notice");
    std::string text;
    // When the table has no such word, the content keeps its earlier text and the panel still
    // opens.
    if (contentText && Table_text_language::TryGetUIWord("tooltip_05", language, text)) contentText->SetText(text);
    if (root) root->SetActive(true);
}

void NoADSTipsPanel::OnClickCloseBtn() {
    if (root) root->SetActive(false);
}
