/*
 * Moves a pinned local clock across dates and checks which saved values restart on a new day and
 * which carry on. PlayADay fills the counters and their store keys with known values, a load
 * through AccountData::GetAccountData follows, and ExpectDay compares both places with the reset
 * or the kept state. The order is set the clock, restart the statics if the case needs it, load,
 * then check. Other cases cover the day test behind task claims, the stars of the day and the
 * seven-day sign-in cycle, including a clock that is set back.
 */
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using ProfileDay = ProfileTest;

// Ties a static counter to the key it is saved under, so one loop can set or check both. The
// pointer refers to AccountData's own static and is not owned.
struct Daily {
    int* field;
    std::string key;
};
// The one list that PlayADay and ExpectDay share: a counter added here is filled and checked in
// every case that uses them. The table is a local static, so it is built once, on the first call.
const std::vector<Daily>& DailyCounters() {
    static const std::vector<Daily> d = {
        {&AccountData::dailyGameCount, K::dailyGameCount},       {&AccountData::dailyChampionCount, K::dailyChampionCount},
        {&AccountData::dailyKillCount, K::dailyKillCount},       {&AccountData::dailyObstacleCount, K::dailyObstacleCount},
        {&AccountData::dailyUnlockCarCount, K::dailyUnlockCarCount}, {&AccountData::dailyWatchADCount, K::dailyWatchADCount},
        {&AccountData::taskBoxIsGet, K::taskBoxIsGet},           {&AccountData::addGoldTimes, K::addGoldTimes},
        {&AccountData::addDialmondTimes, K::addDialmondTimes},   {&AccountData::watchADGetCarDebrisTimes, K::watchADGetCarDebrisTimes},
        {&AccountData::todayEarnStarCnt, "todayEarnStarCnt"},
    };
    return d;
}

// What the day's play leaves behind: counters, claimed tasks, stars of the day, claims counted.
void PlayADay() {
    for (const Daily& d : DailyCounters()) {
        *d.field = 1;
        PlayerPrefs::SetInt(d.key, 1);
    }
    // Task flags have no static beside them in this test, so they are written to and read from the
    // store alone.
    for (int t = 0; t < 5; ++t) PlayerPrefs::SetInt("task_" + std::to_string(t), 1);
    PlayerPrefs::SetInt(K::taskOverNumber, 3);
    // 12 differs from the 1 given to the daily counters, so a reset that also wiped this all-time
    // value would show up in ExpectDay.
    PlayerPrefs::SetInt(K::dailyGameCount_achieve, 12);
}

// Expects the state PlayADay left, or the same state after a daily reset. It relies on PlayADay
// having run before the load, because the all-time counter must read 12 in both cases.
void ExpectDay(bool reset) {
    int v = reset ? 0 : 1;
    for (const Daily& d : DailyCounters()) {
        EXPECT_EQ(*d.field, v) << d.key;
        // The default of -1 matches neither 0 nor 1, so a key that is missing fails the check: a
        // reset has to store 0, not delete the key.
        EXPECT_EQ(PlayerPrefs::GetInt(d.key, -1), v) << d.key;
    }
    for (int t = 0; t < 5; ++t) EXPECT_EQ(PlayerPrefs::GetInt("task_" + std::to_string(t), -1), v) << "task_" << t;
    EXPECT_EQ(PlayerPrefs::GetInt(K::taskOverNumber, -1), reset ? 0 : 3);
    EXPECT_EQ(AccountData::dailyGameCount_achieve, 12);  // all-time counters never restart
}

TEST_F(ProfileDay, NewLocalDayRestartsTheDailyCountersOnceAndSavesThem) {
    At(2024, 5, 1, 9, 0, 0);
    AccountData::GetAccountData();
    PlayADay();
    // Twelve hours later but still 1 May. Restart clears the statics, so the values that ExpectDay
    // finds must have come back from the store.
    At(2024, 5, 1, 21, 0, 0);
    Restart();
    AccountData::GetAccountData();
    ExpectDay(false);
    EXPECT_EQ(AccountData::loginDays, 1);

    At(2024, 5, 2, 8, 0, 0);
    Restart();
    AccountData::GetAccountData();
    ExpectDay(true);
    EXPECT_EQ(AccountData::loginDays, 2);

    // Play after the first load of the day survives later loads that day.
    PlayADay();
    At(2024, 5, 2, 22, 0, 0);
    Restart();
    AccountData::GetAccountData();
    ExpectDay(false);
    EXPECT_EQ(AccountData::loginDays, 2);
}

TEST_F(ProfileDay, ChangesOfDayWithTheGameRunningOrAcrossClockChanges) {
    // Each row starts on one local time, plays, then jumps to another without a restart. What
    // counts is the calendar date and not the hours passed: 23:59:30 to 0:00:30 is one minute and
    // resets, while 1:30 to 23:00 on the fall-back day does not.
    struct Case {
        const char* name;
        int from[6];
        int to[6];
        bool taskRowTestsFirst;  // a task row open across the change makes the first day test
        bool reset;
        int loginDays;
    } cases[] = {
        {"midnight", {2024, 5, 1, 23, 59, 30}, {2024, 5, 2, 0, 0, 30}, false, true, 2},
        {"midnight, task row first", {2024, 5, 1, 23, 59, 30}, {2024, 5, 2, 0, 0, 30}, true, true, 2},
        {"same day over spring forward", {2024, 3, 31, 1, 30, 0}, {2024, 3, 31, 3, 30, 0}, false, false, 1},
        {"into the spring-forward day", {2024, 3, 30, 23, 30, 0}, {2024, 3, 31, 3, 10, 0}, true, true, 2},
        {"same day over fall back", {2024, 10, 27, 1, 30, 0}, {2024, 10, 27, 23, 0, 0}, true, false, 1},
        {"into the fall-back day", {2024, 10, 26, 23, 50, 0}, {2024, 10, 27, 2, 30, 0}, false, true, 2},
        {"clock set back a day", {2024, 5, 2, 10, 0, 0}, {2024, 5, 1, 10, 0, 0}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one test object, so the store has to be emptied before the statics are reset.
        // Otherwise loginDays and the stored dates of the row before would count in this one.
        PlayerPrefs::DeleteAll();
        Restart();
        At(c.from[0], c.from[1], c.from[2], c.from[3], c.from[4], c.from[5]);
        AccountData::GetAccountData();
        PlayADay();
        // The game keeps running: no restart, only the clock moves on.
        At(c.to[0], c.to[1], c.to[2], c.to[3], c.to[4], c.to[5]);
        // GetLoginTime stores the new date itself, so the load after it no longer sees that date
        // as new by the same key. The daily reset must still happen, which is what the "task row
        // first" cases prove.
        if (c.taskRowTestsFirst) AccountData::GetLoginTime();
        AccountData::GetAccountData();
        ExpectDay(c.reset);
        EXPECT_EQ(AccountData::loginDays, c.loginDays);
        // A second load on that day keeps whatever the first one left.
        AccountData::GetAccountData();
        ExpectDay(c.reset);
    }
}

TEST_F(ProfileDay, TheDayTestAnswersFalseOnlyOncePerNewDate) {
    PlayerPrefs::SetString(K::loginTime, "2024/05/01");  // leading zeros never equal today's text
    // The fixture's clock stands on 1 May 2024. The first call finds a different text, answers
    // false and stores "2024/5/1"; the second finds its own text and answers true.
    EXPECT_FALSE(AccountData::GetLoginTime());
    EXPECT_TRUE(AccountData::GetLoginTime());
    EXPECT_EQ(GetString(K::loginTime), "2024/5/1");
}

TEST_F(ProfileDay, TaskClaimsCountFromZeroOnlyWhenTheirOwnTestSeesTheNewDay) {
    // This load stores 1 May as the login date, so the first claim below counts as the same day
    // and adds to the stored number: 2 + 1 = 3.
    AccountData::GetAccountData();
    PlayerPrefs::SetInt(K::taskOverNumber, 2);
    AccountData::UpdateTaskOverNumber(1);
    EXPECT_EQ(GetInt(K::taskOverNumber), 3);
    At(2024, 5, 2, 0, 5, 0);  // the task screen stayed open across midnight
    AccountData::UpdateTaskOverNumber(1);
    // The claim's own day test sees 2 May, so the old 3 is dropped and the count is 0 + 1 = 1,
    // with no load in between.
    EXPECT_EQ(GetInt(K::taskOverNumber), 1);
}

TEST_F(ProfileDay, StarsOfTheDayRestartOnAnotherDateOnly) {
    At(2024, 5, 1, 23, 0, 0);
    AccountData::GetAccountData();
    // Static and store get the same value, so the result does not depend on which of them the next
    // load reads.
    AccountData::todayEarnStarCnt = 4;
    PlayerPrefs::SetInt("todayEarnStarCnt", 4);
    AccountData::GetAccountData();
    EXPECT_EQ(AccountData::todayEarnStarCnt, 4);
    At(2024, 5, 2, 0, 1, 0);
    AccountData::GetAccountData();
    EXPECT_EQ(AccountData::todayEarnStarCnt, 0);
    EXPECT_EQ(GetString("lastLoginTime"), std::to_string(engine::DeviceClock::FromLocal(2024, 5, 2, 0, 1, 0)));
}

TEST_F(ProfileDay, SigninCycleRestartsOnlyAfterDaySevenAndNoClaimToday) {
    // Builds a finished cycle: a flag of 1 under each of the keys "1" to "7" and the joined list
    // of claimed days.
    auto fill = [] {
        for (int d = 1; d <= 7; ++d) PlayerPrefs::SetInt(std::to_string(d), 1);
        PlayerPrefs::SetString(K::singinData, "1|2|3|4|5|6|7");
    };
    fill();
    PlayerPrefs::SetString(K::singinTime, "2024/5/1");  // claimed today
    AccountData::DeleteSigninAllSaveData();
    // Day seven is claimed, but the claim is today's, so the finished cycle stays in place for the
    // rest of the day.
    EXPECT_TRUE(PlayerPrefs::HasKey("7"));
    EXPECT_TRUE(AccountData::CanSingin());

    PlayerPrefs::SetString(K::singinTime, "2024/4/30");
    AccountData::DeleteSigninAllSaveData();
    for (int d = 1; d <= 7; ++d) EXPECT_FALSE(PlayerPrefs::HasKey(std::to_string(d)));
    EXPECT_FALSE(PlayerPrefs::HasKey(K::singinData));

    fill();
    // The last claim is still dated 30 April, so only the missing day seven keeps the cycle from
    // being cleared here.
    PlayerPrefs::SetInt("7", 0);
    AccountData::DeleteSigninAllSaveData();
    EXPECT_TRUE(PlayerPrefs::HasKey("1"));
}

// The clock set back a day and forward again: one daily reset and one login day per real new date,
// and the stored date texts keep their forms.
TEST_F(ProfileDay, ClockSetBackRollsNothingUntilItPassesTheLatestDateSeen) {
    struct Load {
        int month, day;
        bool reset;
        int loginDays;
    } loads[] = {{6, 2, true, 1}, {6, 1, false, 1}, {6, 2, false, 1}, {6, 1, false, 1}, {6, 3, true, 2}};
    bool first = true;
    for (const Load& l : loads) {
        SCOPED_TRACE("2026-" + std::to_string(l.month) + "-" + std::to_string(l.day));
        Restart();
        At(2026, l.month, l.day, 10, 0, 0);
        AccountData::GetAccountData();
        // Before the first load nothing has been played, so there is no 12 in the all-time counter
        // and ExpectDay would fail.
        if (!first) ExpectDay(l.reset);
        first = false;
        EXPECT_EQ(AccountData::loginDays, l.loginDays);
        // The task row's own day test agrees with the load.
        EXPECT_TRUE(AccountData::GetLoginTime());
        PlayADay();
        AccountData::todayEarnStarCnt = 1;
    }
    // The date texts differ in form: the first two have no leading zeros, the next is padded and
    // carries the time, and the last is the clock's number as text.
    EXPECT_EQ(GetString(AccountData::dailyResetDateKey), "2026/6/3");
    EXPECT_EQ(GetString(K::loginTime), "2026/6/3");
    EXPECT_EQ(GetString("prevLoginTime_str"), "2026-06-03 10:00:00");
    EXPECT_EQ(GetString("lastLoginTime"), std::to_string(engine::DeviceClock::FromLocal(2026, 6, 3, 10, 0, 0)));

    // The sign-in cycle restarts after day seven only on a later date, not on a clock set back.
    for (int d = 1; d <= 7; ++d) PlayerPrefs::SetInt(std::to_string(d), 1);
    PlayerPrefs::SetString(K::singinTime, "2026/6/3");
    // The claim is dated 3 June. On 2 June the date differs but is earlier, so the flags stay; on
    // 4 June it is later and they go.
    At(2026, 6, 2, 10, 0, 0);
    AccountData::DeleteSigninAllSaveData();
    EXPECT_TRUE(PlayerPrefs::HasKey("7"));
    At(2026, 6, 4, 10, 0, 0);
    AccountData::DeleteSigninAllSaveData();
    EXPECT_FALSE(PlayerPrefs::HasKey("7"));
}

}  // namespace
