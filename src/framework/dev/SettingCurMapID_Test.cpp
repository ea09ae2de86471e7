#include "framework/dev/SettingCurMapID_Test.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "data/profile/AccountData.h"
#include "base/DelegateMgr.h"
#include "framework/dev/DevMode.h"

namespace {

// A whole decimal number, blanks around it allowed; false for anything else or out of range.
bool ParseInt(const std::string& s, int& out) {
    const char* p = s.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end) return false;
    out = int(v);
    return true;
}

}  // namespace

void SettingCurMapID_Test::Start() {
    if (settingCurMapIDBtn) settingCurMapIDBtn->onClick.AddListener(this, [this] { OnClick(); });
}

void SettingCurMapID_Test::OnClick() {
    if (!FrameWork::DevMode::IsOn() || !curMapIDShowTxt) return;
    int shown = 0;
    if (!ParseInt(curMapIDShowTxt->text(), shown)) return;
    // Any shown value outside the maps, negative ones too, starts over at 0.
    long long next = (long long)shown + 1;
    int index = (next >= 0 && next < AccountData::mapNums) ? int(next) : 0;
    AccountData::curMapIndex = index;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updateCurrentMapNameTxt.Invoke(index);
    curMapIDShowTxt->SetText(std::to_string(index));
}
