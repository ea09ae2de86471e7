/*
 * Compares the stored language with the last one seen each frame and reloads the listed texts when
 * it has changed.
 */
#include "framework/widgets/SettingLuanguageTxt.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"

void SettingLuanguageTxt::Update() {
    if (AccountData::language == lastLanguage) return;
    lastLanguage = AccountData::language;
    for (auto& t : allTxt)
        if (engine::Text* text = t.get()) text->SetText(AccountData::FromLanguageSettingTxt(text->gameObject()->name()));
}
