// Calendar-day rules: the day test, login days, stars of the day, daily-task claims, sign-in cycle.
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"

using engine::DeviceClock;
using engine::PlayerPrefs;

bool AccountData::GetLoginTime() {
    engine::LocalDateTime now = DeviceClock::NowLocal();
    std::string today = profile::DateText(now);
    engine::Log::Debug("登录时间：", today);
    std::string last = profile::ReadText(DataSaveKeyValues::loginTime, "");
    // The stored date only moves forward, so a clock set back and forward again is one day.
    if (!profile::IsLaterDate(now, last)) return true;
    PlayerPrefs::SetString(DataSaveKeyValues::loginTime, today);
    return false;
}

void AccountData::TryAddLoginDay(const std::string& prevLoginTime_str, const engine::LocalDateTime& nowDateTime) {
    if (!prevLoginTime_str.empty()) {
        auto prev = profile::ParsePrevLoginText(prevLoginTime_str);
        if (prev) {
            if (nowDateTime.DayNumber() <= prev->DayNumber()) return;  // the same day, or the clock set back
        } else {
            // Unreadable (another format, or damage): count the day; the load writes a good text next.
            profile::ReportRepair("prevLoginTime_str", "now");
        }
    }
    AddLoginDay();
}

void AccountData::AddLoginDay() {
    loginDays = profile::SaturatingAdd(loginDays, 1);
    PlayerPrefs::SetInt(DataSaveKeyValues::loginDays, loginDays);
}

void AccountData::RefreshEarnStarInfo() {
    int64_t stamp = 0;
    if (!lastLoginTime.empty()) {
        // A 13-digit millisecond stamp counts by its first 10 digits.
        std::string digits = lastLoginTime.size() > 10 ? lastLoginTime.substr(0, 10) : lastLoginTime;
        if (profile::ParseInt64(digits, stamp)) {
            // Not the day difference: it reads 500 for a date before the stamp too (the clock set back),
            // which is no new day. Only a later date restarts the stars of the day.
            if (DeviceClock::NowLocal().DayNumber() > DeviceClock::ToLocal(stamp).DayNumber()) todayEarnStarCnt = 0;
            if (profile::NowUnixTruncated() < stamp) return;  // keep the latest instant seen
        } else {
            profile::ReportRepair("lastLoginTime", "now");
        }
    }
    lastLoginTime = std::to_string(profile::NowUnixTruncated());
    PlayerPrefs::SetString("lastLoginTime", lastLoginTime);
}

void AccountData::UpdateTaskOverNumber(int changeValue) {
    int base = GetLoginTime() ? profile::ReadInt(DataSaveKeyValues::taskOverNumber, 0, 0) : 0;
    PlayerPrefs::SetInt(DataSaveKeyValues::taskOverNumber, profile::SaturatingAdd(base, changeValue));
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updateTaskFillAmount.Invoke();
}

bool AccountData::CanSingin() {
    return profile::DateText(DeviceClock::NowLocal()) == profile::ReadText(DataSaveKeyValues::singinTime, "");
}

void AccountData::DeleteSigninAllSaveData() {
    // A new cycle once day seven was claimed on an earlier date (not when the clock was set back).
    if (profile::ReadFlag("7", false) &&
        profile::IsLaterDate(DeviceClock::NowLocal(), profile::ReadText(DataSaveKeyValues::singinTime, ""))) {
        for (int day = 1; day <= 6; ++day) PlayerPrefs::DeleteKey(std::to_string(day));
        PlayerPrefs::DeleteKey("7");
        PlayerPrefs::DeleteKey(DataSaveKeyValues::singinData);
    }
}
