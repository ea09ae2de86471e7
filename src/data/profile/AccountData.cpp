// Settings, text lookups and platform queries of the profile.
#include "data/profile/AccountData.h"

#include "data/profile/DataSaveKeyValues.h"
#include "data/tables/Table_text_language.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Utf8.h"
#include "base/RuntimePlatform.h"

using engine::PlayerPrefs;

void AccountData::ChangeLanguage(int curLanguage) {
    language = curLanguage;
    PlayerPrefs::SetInt(DataSaveKeyValues::language, curLanguage);
}

std::string AccountData::FromLanguageSettingTxt(const std::string& text_id) {
    std::string text;
    // The lookup's result isn't tested: for a missing id the empty string goes back to the caller,
    // and the debug line below shows which id it was.
    Table_text_language::TryGetUIWord(text_id, language, text);
    engine::Log::Debug(text_id, "=======FromLanguageSettingTxt=====", text);
    return text;
}

std::string AccountData::GetUIWordWithTag(const std::string& uiTag) { return Table_text_language::GetUIWord(uiTag, language); }

bool AccountData::ValidNickName(const std::string& name) {
    std::vector<char32_t> codes = engine::Utf8::Decode(name);
    // Encoding the decoded text again must give the same bytes, which turns away malformed UTF-8
    // that decoding alone might have repaired or replaced.
    if (codes.empty() || codes.size() > kMaxNameLength || engine::Utf8::Encode(codes) != name) return false;
    for (char32_t c : codes)
        // U+3000, the ideographic blank, is a blank too.
        if (c == ' ' || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '<' || c == '>' || c == 0x3000) return false;
    return true;
}

void AccountData::SetVibrationEnabled(bool enabled) {
    enableVibration = enabled;
    PlayerPrefs::SetInt(DataSaveKeyValues::enableVibration, enabled ? 1 : 0);
}

void AccountData::SetSoundEnabled(bool enabled) {
    enableSound = enabled;
    PlayerPrefs::SetInt(DataSaveKeyValues::enableSound, enabled ? 1 : 0);
}

void AccountData::SetMusicEnabled(bool enabled) {
    enableMusic = enabled;
    PlayerPrefs::SetInt(DataSaveKeyValues::enableMusic, enabled ? 1 : 0);
}

void AccountData::SetHasClickedEndless(bool flag) {
    hasClickedEndless = flag;
    // The key is spelled out here, so renaming the field must leave this string alone, or flags
    // already stored would no longer be found.
    PlayerPrefs::SetInt("hasClickedEndless", flag ? 1 : 0);
}

int AccountData::GetCurrentPlatform() { return RuntimePlatform::Code(); }

std::string AccountData::GetCurrentPlatformTest() {
    switch (GetCurrentPlatform()) {
        case 0: return "Windows编辑器";
        case 1: return "Android";
        case 2: return "IPhone";
        case 3: return "IOS";
        default: return "未知";
    }
}

// Resets memory only: stored preferences, star subscribers and insertADPlacement stay as they are.
void AccountData::RestoreInitialState() {
#define ACCOUNT_DATA_RESET(type, name, init) name = init;
    // F(int, carNums, 10) becomes carNums = 10; and starting values that are calls, such as the
    // achievement table's count, are evaluated anew.
    ACCOUNT_DATA_FIELDS(ACCOUNT_DATA_RESET)
#undef ACCOUNT_DATA_RESET
    level = 0;
    // level and failCount are not in the field list, so each needs its own line here, as would
    // another private counter.
    failCount = 0;
}
