/*
 * Looks each text up by its object's name; entries whose text is gone are skipped.
 */
#include "garage/NamedTexts.h"

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"

void NamedTexts::Refresh() {
    for (auto& t : texts)
        if (engine::Text* text = t.get()) text->SetText(AccountData::FromLanguageSettingTxt(text->gameObject()->name()));
}
