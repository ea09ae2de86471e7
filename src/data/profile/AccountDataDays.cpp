// Calendar-day rules: the day test, login days, stars of the day, daily-task claims, sign-in cycle.
#include "data/profile/AccountData.h"
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/DelegateMgr.h"

using engine::DeviceClock;
using engine::PlayerPrefs;

bool AccountData::GetLoginTime() {
    std::string today = profile::DateText(DeviceClock::NowLocal());
    engine::Log::Info("登录时间：", today);
    std::string last = profile::ReadText(DataSaveKeyValues::loginTime, "");
    PlayerPrefs::SetString(DataSaveKeyValues::loginTime, today);
    return last == today;
}

void AccountData::TryAddLoginDay(const std::string& prevLoginTime_str, const engine::LocalDateTime& nowDateTime) {
    if (!prevLoginTime_str.empty()) {
        auto prev = profile::ParsePrevLoginText(prevLoginTime_str);
        if (prev) {
            if (prev->year == nowDateTime.year && prev->month == nowDateTime.month && prev->day == nowDateTime.day) return;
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
            int d = profile::DaysDifference(DeviceClock::NowLocal(), DeviceClock::ToLocal(stamp));
            if (d > 0) todayEarnStarCnt = 0;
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
    if (hub->updateTaskFillAmount) hub->updateTaskFillAmount.Invoke();
}

bool AccountData::CanSingin() {
    return profile::DateText(DeviceClock::NowLocal()) == profile::ReadText(DataSaveKeyValues::singinTime, "");
}

void AccountData::DeleteSigninAllSaveData() {
    if (profile::ReadFlag("7", false) && !CanSingin()) {
        for (int day = 1; day <= 6; ++day) PlayerPrefs::DeleteKey(std::to_string(day));
        PlayerPrefs::DeleteKey("7");
        PlayerPrefs::DeleteKey(DataSaveKeyValues::singinData);
    }
}
