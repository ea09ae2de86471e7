// Box values, new cars from boxes, the hall box countdown, match and ad counters.
#include <algorithm>
#include <climits>

#include "data/profile/GameData.h"
#include "data/profile/GameData.h"
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"

using engine::DeviceClock;
using engine::PlayerPrefs;
using K = DataSaveKeyValues;

int AccountData::GetBoxUnLockTime(int boxType) {
    if (boxType == 2) return GameConst::unlock_tong_time;
    if (boxType == 1) return GameConst::unlock_silver_time;
    return GameConst::unlock_gold_time;
}

float AccountData::GetBoxOpenPercent_Gold(int boxType) {
    const auto& v = GameConst::gold_box;
    return boxType >= 0 && boxType < int(v.size()) ? v[std::size_t(boxType)] : v[0];
}

float AccountData::GetBoxOpenPercent_Car(int boxType) {
    const auto& v = GameConst::carOrSkin;
    return boxType >= 0 && boxType < int(v.size()) ? v[std::size_t(boxType)] : 0.0f;
}

int AccountData::GetBoxMoneyMutiply(int boxType) {
    const auto& v = GameConst::gold_ratio;
    return boxType >= 0 && boxType < int(v.size()) ? v[std::size_t(boxType)] : 0;
}

int AccountData::GetHaveCarNums() {
    int owned = 0;
    for (int i = 0; i < carNums; ++i)
        if (i == 0 || PlayerPrefs::GetInt(K::carState + std::to_string(i), 0) != 0) ++owned;
    return owned;
}

bool AccountData::CanGetNewCarIs() {
    bool answer = false;
    if (GetHaveCarNums() < 5) answer = openBoxNums >= GameConst::openBoxTimesDis_0;
    else if (GetHaveCarNums() < 10) answer = openBoxNums >= GameConst::openBoxTimesDis_1;
    if (firstOpenBox == 1) return answer;
    // The very first box that asks may give a car.
    firstOpenBox = 1;
    PlayerPrefs::SetInt(K::firstOpenBox, 1);
    return true;
}

void AccountData::UpdateOpenBoxNums(bool setInitValue) {
    if (openBoxNums <= 9) ++openBoxNums;
    if (setInitValue) openBoxNums = 0;
    PlayerPrefs::SetInt(K::openBoxNums, openBoxNums);
}

std::string AccountData::GetCurrentTime() { return profile::BoxTimeText(DeviceClock::NowLocal()); }

int64_t AccountData::Get_LeadTime() {
    std::string nowText = GetCurrentTime();
    engine::Log::Debug(nowText);
    std::string stored = profile::ReadText(K::unLockBoxTime, "");
    if (stored.empty()) return -1;
    auto start = profile::ParseBoxTimeText(stored);
    if (!start) {
        // Counts as no countdown; mended so it is reported once.
        profile::ReportRepair(K::unLockBoxTime, "\"\"");
        PlayerPrefs::SetString(K::unLockBoxTime, "");
        return -1;
    }
    // The stored local time is converted with the zone offset in force at it, so a change of
    // daylight-saving time in between counts the real seconds.
    int64_t from = DeviceClock::FromLocal(start->year, start->month, start->day, start->hour, start->minute, start->second);
    int64_t elapsed = int64_t(DeviceClock::NowUtcSeconds()) - from;
    // A clock set back never lengthens the wait beyond a box's full unlock time.
    return std::max<int64_t>(elapsed, 0);
}

std::string AccountData::LeadTimeFormatting() {
    int64_t t = Get_LeadTime();
    if (t == -1) return "";
    return std::to_string(t / 60) + "_" + std::to_string(t % 60);
}

void AccountData::UpdateGameTimesAndSave() {
    if (gameTimes != INT_MAX) {
        ++gameTimes;
        PlayerPrefs::SetInt(K::gameTimes, gameTimes);
    }
    gameTimes_InsertAD = profile::SaturatingAdd(gameTimes_InsertAD, 1);
}

void AccountData::UpdateWatchRewardADTimesAndSave() {
    if (watchRewardADTimes == INT_MAX) return;
    ++watchRewardADTimes;
    PlayerPrefs::SetInt(K::watchRewardADTimes, watchRewardADTimes);
}

void AccountData::PlayInsertAD() {
    if (gameTimes_InsertAD < 3 || GetCurrentPlatform() < 1) return;
    gameTimes_InsertAD = 0;
    curPlayAD_ID = insertADPlacement ? insertADPlacement() : std::string();
    if (closeADIs) return;
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->playInsertAD.Invoke(curPlayAD_ID);
}

void AccountData::SaveAllBoxIndex() {
    const auto& list = GameData::allBoxIndex;
    std::string s;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) s += '_';
        s += std::to_string(list[i]);
    }
    if (list.size() == 1) s += '_';  // the stored form of a single entry carries a trailing separator
    PlayerPrefs::SetString(K::allBoxIndex, s);
}
