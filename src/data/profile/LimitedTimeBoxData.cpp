/*
 * Runs a small two-state cycle whose count, end time and flag live in the fields and are mirrored
 * in preferences. The constructor restores them, finishing a match either counts towards an offer
 * or ends an expired one, and opening the box ends it early. Both routes switch state through
 * LimitedTimeBox_setActive, which saves the flag and notifies listeners.
 */
#include "data/profile/LimitedTimeBoxData.h"

#include <climits>

#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfilePrefs.h"
#include "data/profile/ProfileTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "base/DelegateMgr.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {
bool IsStamp(const std::string& s) {
    int64_t v = 0;
    return profile::ParseInt64(s, v) && v >= 0;
}
}  // namespace

LimitedTimeBoxData::LimitedTimeBoxData() {
    limitedTimeBox_GameCount = profile::ReadInt(K::limitedTimeBox_GameCount, 0, 0);
    // The parse result can be ignored: ReadText returns either a text IsStamp accepted or the
    // default "0".
    profile::ParseInt64(profile::ReadText(K::limitedTimeBox_EndTime, "0", IsStamp), limitedTimeBox_EndTime);
    limitedTimeBox_IsActive = profile::ReadFlag(K::limitedTimeBox_IsActive, false);
}

void LimitedTimeBoxData::LimitedTimeBox_finishGame() {
    int64_t now = profile::NowUnixRounded();
    if (limitedTimeBox_IsActive) {
        // Expiry is noticed only here, and the match that notices it does not count towards the
        // next offer.
        if (limitedTimeBox_EndTime != 0 && now > limitedTimeBox_EndTime) {
            limitedTimeBox_GameCount = 0;
            LimitedTimeBox_setActive(false);
        }
    } else {
        limitedTimeBox_GameCount = profile::SaturatingAdd(limitedTimeBox_GameCount, 1);
        if (limitedTimeBox_GameCount >= activateGameCount) {
            // Set before activation so that listeners called from there find the new end time: a
            // now of 1000 gives 1600.
            limitedTimeBox_EndTime = now + activateTime;
            LimitedTimeBox_setActive(true);
        }
    }
    PlayerPrefs::SetString(K::limitedTimeBox_EndTime, std::to_string(limitedTimeBox_EndTime));
    PlayerPrefs::SetInt(K::limitedTimeBox_GameCount, limitedTimeBox_GameCount);
}

void LimitedTimeBoxData::LimitedTimeBox_setActive(bool active) {
    limitedTimeBox_IsActive = active;
    PlayerPrefs::SetInt(K::limitedTimeBox_IsActive, active ? 1 : 0);
    auto* hub = FrameWork::DelegateMgr::Instance();
    hub->updateLimitedTimeBoxVisible.Invoke(active);
}

void LimitedTimeBoxData::LimitedTimeBox_open() {
    limitedTimeBox_GameCount = 0;
    PlayerPrefs::SetInt(K::limitedTimeBox_GameCount, 0);
    LimitedTimeBox_setActive(false);
}
