/*
 * Checks that a damaged profile store is mended while the profile loads from it. The tests write
 * bad values through PlayerPrefs, or straight into the SQLite file, then load AccountData and
 * compare its static fields, the stored keys and the number of warnings logged. The warning
 * counter runs on from test to test, so a test reads it before the load and compares the
 * difference. Where one test loads several times, Restart comes between the loads, and the store
 * keeps its contents across it.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"
#include "engine/core/Log.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using ProfileRepair = ProfileTest;

// One damaged value per key the profile reads at start-up: wrong types, values out of range and
// texts that do not parse.
void Tamper(int& damaged) {
    // The helpers count writes, and the test expects one warning per write. A key may therefore be
    // damaged only once here: a second write would raise the count while the store still held a
    // single value to mend.
    auto i = [&](const std::string& k, int v) { PlayerPrefs::SetInt(k, v), ++damaged; };
    auto f = [&](const std::string& k, float v) { PlayerPrefs::SetFloat(k, v), ++damaged; };
    auto s = [&](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v), ++damaged; };
    i(K::curCarID, 12);
    s(K::curCarSkinID, "x");
    i(K::language, 7);
    s(K::goldNum, "lots");
    f(K::diamondNum, 1.5f);
    i(K::nickName, 42);
    s("Rank", "r");
    i(K::speedLevel, -3);
    s(K::impactLevel, "i");
    // A whole number stored as a float, so the type is what is tested here; speedLevel has the
    // right type with a negative value, and impactLevel a text.
    f(K::resistanceLevel, 2);
    i(K::level, 99);
    i(K::lastLevel, 0);
    i(K::failCount, -1);
    f(K::curExp, std::numeric_limits<float>::quiet_NaN());
    i(K::curMapIndex, -1);
    i(K::loginTime, 5);
    // The daily counters are read only when the stored reset date is the current day. Without the
    // date the test writes first, some of these would go unread and the warnings would fall short
    // of the count.
    for (const std::string* k : {&K::dailyChampionCount, &K::dailyGameCount, &K::dailyKillCount, &K::dailyObstacleCount,
                                 &K::dailyUnlockCarCount, &K::dailyWatchADCount, &K::addGoldTimes, &K::addDialmondTimes,
                                 &K::watchADGetCarDebrisTimes})
        s(*k, "junk");
    i(K::taskBoxIsGet, 4);
    for (const std::string* k : {&K::dailyChampionCount_achieve, &K::dailyGameCount_achieve, &K::dailyKillCount_achieve,
                                 &K::dailyObstacleCount_achieve, &K::dailyUnlockCarCount_achieve, &K::dailyWatchADCount_achieve})
        i(*k, -8);
    s("chestKeyNum", "c");
    i(K::enableVibration, 2);
    s(K::enableSound, "on");
    f(K::enableMusic, 0.5f);
    i("hasRemovedAds", 9);
    i(K::loginDays, -5);
    s("prevLoginTime_str", "last tuesday");
    s("hasClickedEndless", "y");
    s(K::getFreeAwardNum, "g");
    // The first and the last of the six achievement indexes are damaged; the test then expects six
    // zeros, so the four keys left unset must load as 0 as well.
    i(K::achieveIndexNum + "0", 7);
    s(K::achieveIndexNum + "5", "z");
    s(K::boxState, "0_0_9_0");
    i(K::upLevelState, 3);
    i(K::openBoxNums, 11);
    s(K::gameTimes, "g");
    i(K::watchRewardADTimes, -1);
    i(K::firstOpenBox, 2);
    s("lastLoginTime", "yesterday");
    i("starCnt", -4);
    s("todayEarnStarCnt", "t");
    // One good entry between two kinds of damage: the 2 survives, while the x and the 99 are
    // dropped, and the key is written back as "2".
    s(K::unlockKillIndex, "2_x_99");
    s(K::singinData, "1|9");
    i("7", 3);
    s(K::limitedTimeBox_EndTime, "soon");
    i(K::limitedTimeBox_GameCount, -1);
    i(K::limitedTimeBox_IsActive, 5);
}

TEST_F(ProfileRepair, TamperedStoreLoadsDefaultsAndLogsEachRepairOnce) {
    PlayerPrefs::SetString(AccountData::dailyResetDateKey, "2024/5/1");  // same day: the daily keys are read too
    int damaged = 0;
    Tamper(damaged);
    // Both counters are read after Tamper, so only lines logged by the two loads count.
    // LimitedTimeBoxData has to be loaded too, because Tamper damages three of its keys.
    int warnings = engine::Log::WarningCount();
    int errors = engine::Log::ErrorCount();
    AccountData::GetAccountData();
    LimitedTimeBoxData::Instance();
    EXPECT_EQ(engine::Log::WarningCount() - warnings, damaged);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);

    EXPECT_EQ(AccountData::playerCurCarIndex, 0);
    EXPECT_EQ(AccountData::curCarMaterialIndex, 0);
    EXPECT_EQ(AccountData::language, 1);
    EXPECT_EQ(AccountData::gold, 0);
    EXPECT_EQ(AccountData::diamondNum, 0);
    EXPECT_EQ(AccountData::nickName, "player");
    EXPECT_EQ(AccountData::speedLevel + AccountData::impactLevel + AccountData::resistanceLevel + AccountData::rank, 0);
    // Levels start at 1, so a stored 99 and a lastLevel of 0 both come back as 1 and not as 0 like
    // most numbers here.
    EXPECT_EQ(AccountData::CurLevel(), 1);
    EXPECT_EQ(AccountData::lastLevel, 1);
    EXPECT_EQ(AccountData::GetFailCount(), 0);
    EXPECT_EQ(AccountData::curExp, 0.0f);
    EXPECT_EQ(AccountData::curMapIndex, 0);
    EXPECT_EQ(AccountData::dailyKillCount + AccountData::addGoldTimes + AccountData::taskBoxIsGet, 0);
    EXPECT_EQ(AccountData::dailyWatchADCount_achieve, 0);
    // Flags have no common default: the three settings fall back to on, while the two below fall
    // back to off, so a damaged hasRemovedAds never counts as a purchase.
    EXPECT_TRUE(AccountData::enableVibration && AccountData::enableSound && AccountData::enableMusic);
    EXPECT_FALSE(AccountData::hasRemovedAds || AccountData::hasClickedEndless);
    EXPECT_EQ(AccountData::loginDays, 1);  // an unreadable previous login counts the day
    EXPECT_EQ(GameData::Instance()->b, 0);
    EXPECT_EQ(AccountData::allAchieveCurIndex, std::vector<int>(6, 0));
    EXPECT_EQ(AccountData::hallBoxState, "0_0_0_0");
    EXPECT_EQ(AccountData::upLevelState + AccountData::openBoxNums + AccountData::gameTimes + AccountData::firstOpenBox, 0);
    EXPECT_EQ(AccountData::starCnt + AccountData::todayEarnStarCnt, 0);
    EXPECT_EQ(AccountData::GetUnlockKillIndex(), std::vector<int>{2});
    auto* box = LimitedTimeBoxData::Instance();
    EXPECT_EQ(box->limitedTimeBox_EndTime, 0);
    EXPECT_EQ(box->limitedTimeBox_GameCount, 0);
    EXPECT_FALSE(box->limitedTimeBox_IsActive);

    // Repairs were written back: the next start finds nothing to mend.
    EXPECT_EQ(GetString(K::boxState), "0_0_0_0");
    EXPECT_EQ(GetString(K::unlockKillIndex), "2");
    EXPECT_EQ(GetString(K::singinData), "");
    EXPECT_EQ(GetInt(K::curCarID), 0);
    // A fresh baseline measures the second start alone. Repairs kept only in memory would be found
    // and logged again after Restart.
    warnings = engine::Log::WarningCount();
    Restart();
    AccountData::GetAccountData();
    LimitedTimeBoxData::Instance();
    EXPECT_EQ(engine::Log::WarningCount(), warnings);
}

TEST_F(ProfileRepair, BadBoxStatesAreMendedAndGoodOnesKept) {
    struct Case {
        const char* stored;
        const char* loaded;
    } cases[] = {{"1_2_3_0", "1_2_3_0"}, {"0_0_0", "0_0_0_0"}, {"0_0_0_0_", "0_0_0_0"},
                 {"0-0-0-0", "0_0_0_0"}, {"", "0_0_0_0"},      {"3_3_3_3", "3_3_3_3"}};
    // Restart comes before the write and the load, so that what the previous case left in memory
    // cannot pass for this one's result. The stored text is compared as well: mended states must
    // reach the store, and good ones such as "3_3_3_3" must stay as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        PlayerPrefs::SetString(K::boxState, c.stored);
        AccountData::GetAccountData();
        EXPECT_EQ(AccountData::hallBoxState, c.loaded);
        EXPECT_EQ(GetString(K::boxState), c.loaded);
    }
}

// The stored name is shown in texts that render markup (the ranking, the name tag): one the settings
// would refuse loads as the default, written back with one short line.
TEST_F(ProfileRepair, StoredNicknamesFollowTheSettingsRule) {
    // Sixteen characters is the longest name kept; "seventeen_letters" below is one too many. The
    // last name holds U+FFFD, a valid character even though decoders use it to mark errors. Its
    // literal is split because the b after \xBD would be read as one more hex digit.
    const std::string kept[] = {"Kai", "玩家一号", "sixteen_letters_", "a\xEF\xBF\xBD" "b"};
    // The explicit length 6 keeps the NUL inside the name, where a plain literal would end at
    // "nul". The escapes further on give U+0085, a control character, U+3000, a wide space, the
    // byte FF, which UTF-8 never uses, and a three-byte character without its last byte.
    const std::string refused[] = {
        "<color=#ff0000>Red</color>", "a>b", std::string(500000, 'n'), "seventeen_letters", "two words", "tab\there",
        std::string("nul\0in", 6), "bell\x07", "c1\xC2\x85", "\xE3\x80\x80" "wide blank", "bad\xFF" "utf8", "cut\xE7\x8E", "",
    };
    for (const std::string& name : kept) {
        SCOPED_TRACE(name);
        Restart();
        PlayerPrefs::SetString(K::nickName, name);
        AccountData::GetAccountData();
        EXPECT_EQ(AccountData::nickName, name);
    }
    for (const std::string& name : refused) {
        // The trace is cut to 40 bytes because one of the names is 500000 long.
        SCOPED_TRACE(name.substr(0, 40));
        Restart();
        PlayerPrefs::SetString(K::nickName, name);
        int warnings = engine::Log::WarningCount();
        AccountData::GetAccountData();
        EXPECT_EQ(AccountData::nickName, "player");
        EXPECT_EQ(GetString(K::nickName), "player");
        EXPECT_EQ(engine::Log::WarningCount() - warnings, 1);
    }
}

TEST_F(ProfileRepair, CurrenciesAndCountersAreNeverBelowZero) {
    // The type is right in these four, so only the range check can catch them. INT_MIN is the
    // extreme case: it has no positive counterpart in an int, so a repair that negated it would
    // overflow.
    const std::pair<std::string, int> stored[] = {
        {K::goldNum, -2000000000}, {K::diamondNum, -7}, {"Rank", INT_MIN}, {"chestKeyNum", -99}};
    for (const auto& [key, v] : stored) PlayerPrefs::SetInt(key, v);
    int warnings = engine::Log::WarningCount();
    AccountData::GetAccountData();
    EXPECT_EQ(engine::Log::WarningCount() - warnings, 4);  // the usual repair line for each
    EXPECT_EQ(AccountData::gold, 0);
    EXPECT_EQ(AccountData::diamondNum, 0);
    EXPECT_EQ(AccountData::rank, 0);
    EXPECT_EQ(AccountData::chestKeyNum, 0);
    for (const auto& [key, v] : stored) EXPECT_EQ(GetInt(key), 0) << key;
}

// A row the store could not decode at all is mended like a wrong value and written at the next commit.
TEST_F(ProfileRepair, RowsThatDoNotDecodeAreReplacedByTheirRepairedValue) {
    // The process id in the name keeps test runs going on side by side from sharing one file.
    std::string path = std::string(ARENA_BINARY_DIR) + "/profile-undecodable-" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(path);
    {
        // The inner scope closes the store before sqlite3 opens the file. The UPDATE below needs
        // the gold row on disk, and nothing here calls Commit, so the row must be written by the
        // time the store is gone.
        auto file = engine::PreferenceStore::OpenFile(path);
        file->SetInt(K::goldNum, 5);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The UPDATE puts a text in the value and leaves the rest of the row as SetInt wrote it. The
    // INSERT adds a second bad row for a key that was not there before.
    std::string sql = "UPDATE prefs SET value = 'lots' WHERE key = '" + K::goldNum + "'; INSERT INTO prefs VALUES('Rank', 9, 1);";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        auto file = engine::PreferenceStore::OpenFile(path);
        // PlayerPrefs gets a plain pointer and file stays the owner. The fixture's store must be
        // put back before this scope ends, or PlayerPrefs would point at a destroyed store.
        PlayerPrefs::SetStore(file.get());
        int warnings = engine::Log::WarningCount();
        AccountData::GetAccountData();
        EXPECT_EQ(engine::Log::WarningCount() - warnings, 2);
        EXPECT_TRUE(file->Commit());
        PlayerPrefs::SetStore(store.get());
    }
    // Opening the file again reads what Commit wrote, not what the earlier store held in memory.
    // The fallback of -1 tells a missing key from a stored 0.
    auto file = engine::PreferenceStore::OpenFile(path);
    EXPECT_EQ(file->TypeOf(K::goldNum), engine::PrefType::Int);
    EXPECT_EQ(file->GetInt(K::goldNum, -1), 0);
    EXPECT_EQ(file->GetInt("Rank", -1), 0);
    EXPECT_FALSE(file->Undecodable("Rank"));
    file.reset();
    std::filesystem::remove(path);
}

}  // namespace
