// Currencies, rank, stars, player level and division, car choice, unlock lists, maps, match set-up.
#include <algorithm>

#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DelegateMgr.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

// Ints joined by "_"; parts that are not numbers or not accepted are skipped.
template <class Accept>
std::vector<int> ParseList(const std::string& text, Accept accept) {
    std::vector<int> out;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('_', pos);
        if (end == std::string::npos) end = text.size();
        int v = 0;
        if (profile::ParseInt(text.substr(pos, end - pos), v) && accept(v)) out.push_back(v);
        pos = end + 1;
    }
    return out;
}

std::string JoinList(const std::vector<int>& list) {
    std::string s;
    for (int v : list) {
        if (!s.empty()) s += '_';
        s += std::to_string(v);
    }
    return s;
}

constexpr int kPropKinds = 7;  // shield, mine, missile, dash, ice bomb, oil drum, smoke

}  // namespace

void AccountData::ChangeGold(int diff) {
    gold = profile::SaturatingAdd(gold, diff);
    boxGetGoldNum = 0;
    auto* hub = FrameWork::DelegateMgr::Instance();
    if (hub->updateMenuGoldNumTxt) hub->updateMenuGoldNumTxt.Invoke(gold);
    engine::Log::Info("金币数量  ", gold);
    PlayerPrefs::SetInt(K::goldNum, gold);
}

void AccountData::ChangeDiamond(int diff) {
    diamondNum = profile::SaturatingAdd(diamondNum, diff);
    auto* hub = FrameWork::DelegateMgr::Instance();
    if (hub->updateMenuDiamondNumTxt) hub->updateMenuDiamondNumTxt.Invoke(diamondNum);
    PlayerPrefs::SetInt(K::diamondNum, diamondNum);
}

std::vector<int> AccountData::GetUnlockKillIndex() {
    std::string text = profile::ReadText(K::unlockKillIndex, "2");
    std::vector<int> list = ParseList(text, [](int k) { return k >= 0 && k < kPropKinds; });
    if (list.empty()) list = {2};  // nothing usable left: the missile every player starts with
    return list;
}

void AccountData::SaveUnlockKillIndex(int killIndex) {
    std::vector<int> list = GetUnlockKillIndex();
    if (std::find(list.begin(), list.end(), killIndex) == list.end()) list.push_back(killIndex);
    PlayerPrefs::SetString(K::unlockKillIndex, JoinList(list));
}

int AccountData::CurLevel() {
    level = profile::ReadInt(K::level, 1, 1, GetMaxLevel());
    return level;
}
