#include "framework/widgets/SettingLanguageImage.h"

#include <algorithm>

#include "data/profile/AccountData.h"

void SettingLanguageImage::Update() {
    if (AccountData::language == lastLanguage) return;
    lastLanguage = AccountData::language;
    if (!selfImage || allLanguageSprites.empty()) return;
    // The stored language may be any number: the nearest sprite stands in for one out of range.
    int i = std::clamp(lastLanguage, 0, int(allLanguageSprites.size()) - 1);
    selfImage->sprite = allLanguageSprites[std::size_t(i)];
}
