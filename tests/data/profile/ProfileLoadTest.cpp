/*
 * Checks what a profile load produces from an empty store, from a filled one and under different
 * system languages, and what it announces to listeners. The tests write keys through PlayerPrefs
 * or AccountData's own operations, call GetAccountData, then compare the statics and the store.
 * Where a value must come from the store, Restart first clears the statics. The last test covers
 * language changes and how texts are looked up afterwards.
 */
#include <cmath>
#include <limits>

#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"
#include "engine/core/Log.h"
#include "data/tables/TableMap.h"
#include "base/DelegateMgr.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

using ProfileLoad = ProfileTest;

TEST_F(ProfileLoad, FreshStoreLoadsEveryDefaultAndWritesOnlyItsOwnKeys) {
    // Taken before the load and compared at the end, so warnings logged earlier do not matter and
    // any new one fails the test.
    int warnings = engine::Log::WarningCount();
    AccountData::GetAccountData();

    EXPECT_EQ(AccountData::playerCurCarIndex, 0);
    EXPECT_EQ(AccountData::curCarMaterialIndex, 0);
    EXPECT_EQ(AccountData::playerLastCarIndex, 0);
    EXPECT_EQ(AccountData::language, 1);  // English system
    EXPECT_EQ(MyGuidenceScenceStaticData::language, 1);
    EXPECT_EQ(AccountData::gold, 0);
    EXPECT_EQ(AccountData::diamondNum, 0);
    EXPECT_EQ(AccountData::nickName, "player");
    EXPECT_EQ(AccountData::rank, 0);
    EXPECT_EQ(AccountData::CurLevel(), 1);
    EXPECT_EQ(AccountData::lastLevel, 1);
    EXPECT_EQ(AccountData::GetFailCount(), 0);
    EXPECT_EQ(AccountData::curExp, 0.0f);
    EXPECT_EQ(AccountData::curMapIndex, 0);
    EXPECT_TRUE(AccountData::enableSound);
    EXPECT_TRUE(AccountData::enableMusic);
    EXPECT_TRUE(AccountData::enableVibration);
    EXPECT_FALSE(AccountData::hasRemovedAds);
    EXPECT_EQ(AccountData::hallBoxState, "0_0_0_0");
    // One index for each of six achievements, all starting at 0.
    EXPECT_EQ(AccountData::allAchieveCurIndex, std::vector<int>(6, 0));
    EXPECT_EQ(AccountData::loginDays, 1);
    EXPECT_EQ(AccountData::starCnt, 0);
    EXPECT_EQ(AccountData::todayEarnStarCnt, 0);
    EXPECT_EQ(AccountData::openBoxNums + AccountData::gameTimes + AccountData::firstOpenBox + AccountData::upLevelState, 0);
    for (int* c : {&AccountData::dailyGameCount, &AccountData::dailyChampionCount, &AccountData::dailyKillCount,
                   &AccountData::dailyObstacleCount, &AccountData::dailyWatchADCount, &AccountData::dailyUnlockCarCount,
                   &AccountData::dailyGameCount_achieve, &AccountData::addGoldTimes, &AccountData::taskBoxIsGet})
        EXPECT_EQ(*c, 0);
    EXPECT_EQ(GameData::Instance()->b, 0);
    // With nothing stored the unlock list is not empty but holds the default entry 2.
    EXPECT_EQ(AccountData::GetUnlockKillIndex(), std::vector<int>{2});

    // From here on the store is checked, not the statics: a first load gives out car 0, counts the
    // first login day and records the time in three forms.
    EXPECT_EQ(GetInt("Car_0"), 1);
    EXPECT_EQ(GetInt(K::loginDays), 1);
    EXPECT_EQ(GetInt(K::goldNum), 0);
    EXPECT_EQ(GetInt(K::diamondNum), 0);
    EXPECT_EQ(GetString(K::loginTime), "2024/5/1");
    EXPECT_EQ(GetString("prevLoginTime_str"), "2024-05-01 12:00:00");
    EXPECT_EQ(GetString("lastLoginTime"), std::to_string(engine::DeviceClock::FromLocal(2024, 5, 1, 12, 0, 0)));
    // Keys that only their own operations write stay absent.
    for (const char* k : {"Level", "Language", "nickName", "enableSound", "boxState", "starCnt", "curCarID"})
        EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(engine::Log::WarningCount(), warnings);
}

TEST_F(ProfileLoad, LanguageDefaultFollowsTheSystemOnlyUntilOneIsStored) {
    // A stored language wins over the system: Chinese with a stored 1 gives 1, and French with a
    // stored 0 gives 0. Without a stored one, the Chinese locales give 0, with or without an
    // encoding suffix, and the British one gives 1.
    struct Case {
        const char* system;
        int stored;  // -1: none
        int expected;
    } cases[] = {{"zh_CN.UTF-8", -1, 0}, {"zh_TW.UTF-8", -1, 0}, {"zh_HK", -1, 0},
                 {"en_GB.UTF-8", -1, 1}, {"zh_CN.UTF-8", 1, 1},  {"fr_FR", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " stored " + std::to_string(c.stored));
        // Drops the language of the row before, which would otherwise decide this one.
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt(K::language, c.stored);
        // The variable must be set before the load, because that is when the default is chosen.
        SetSystemLanguage(c.system);
        Restart();
        AccountData::GetAccountData();
        EXPECT_EQ(AccountData::language, c.expected);
        EXPECT_EQ(MyGuidenceScenceStaticData::language, c.expected);
    }
}

TEST_F(ProfileLoad, SecondLoadReadsBackWhatWasWritten) {
    AccountData::GetAccountData();
    // The first few values go through AccountData's operations and so prove that those save. The
    // rest are put straight into the store and prove only that the load reads them.
    AccountData::ChangeGold(1234);
    AccountData::ChangeDiamond(56);
    AccountData::ChangeLanguage(0);
    AccountData::SetSoundEnabled(false);
    AccountData::SetMusicEnabled(false);
    PlayerPrefs::SetInt(K::curCarID, 3);
    PlayerPrefs::SetInt(K::curCarSkinID, 0);
    PlayerPrefs::SetString(K::nickName, "Kai");
    PlayerPrefs::SetInt("Rank", 77);
    PlayerPrefs::SetInt(K::level, 9);
    PlayerPrefs::SetInt(K::lastLevel, 4);
    PlayerPrefs::SetInt(K::failCount, 2);
    PlayerPrefs::SetFloat(K::curExp, 12.5f);
    PlayerPrefs::SetInt(K::curMapIndex, 2);
    PlayerPrefs::SetInt(K::dailyKillCount, 6);
    PlayerPrefs::SetInt(K::dailyGameCount_achieve, 31);
    // Achievement keys are a prefix plus the index, so this sets entry 4 of allAchieveCurIndex.
    PlayerPrefs::SetInt(K::achieveIndexNum + "4", 2);
    PlayerPrefs::SetString(K::boxState, "1_2_0_3");
    PlayerPrefs::SetInt(K::gameTimes, 40);
    PlayerPrefs::SetInt(K::getFreeAwardNum, 5);
    PlayerPrefs::SetInt("starCnt", 70);

    // Without this the statics could still hold the values set above, and the checks would pass
    // with nothing read back.
    Restart();
    AccountData::GetAccountData();
    EXPECT_EQ(AccountData::gold, 1234);
    EXPECT_EQ(AccountData::diamondNum, 56);
    EXPECT_EQ(AccountData::language, 0);
    EXPECT_FALSE(AccountData::enableSound);
    EXPECT_FALSE(AccountData::enableMusic);
    EXPECT_TRUE(AccountData::enableVibration);
    EXPECT_EQ(AccountData::playerCurCarIndex, 3);
    EXPECT_EQ(AccountData::curCarMaterialIndex, 15);  // stored 0: skin 0 of car 3
    EXPECT_EQ(AccountData::nickName, "Kai");
    EXPECT_EQ(AccountData::rank, 77);
    EXPECT_EQ(AccountData::CurLevel(), 9);
    EXPECT_EQ(AccountData::lastLevel, 4);
    EXPECT_EQ(AccountData::GetFailCount(), 2);
    EXPECT_EQ(AccountData::curExp, 12.5f);
    EXPECT_EQ(AccountData::curMapIndex, 2);
    // The one stored map index fills both the current and the last map.
    EXPECT_EQ(AccountData::lastMapIndex, 2);
    EXPECT_EQ(AccountData::dailyKillCount, 6);
    EXPECT_EQ(AccountData::dailyGameCount_achieve, 31);
    EXPECT_EQ(AccountData::allAchieveCurIndex[4], 2);
    EXPECT_EQ(AccountData::hallBoxState, "1_2_0_3");
    EXPECT_EQ(AccountData::gameTimes, 40);
    EXPECT_EQ(GameData::Instance()->b, 5);
    EXPECT_EQ(AccountData::starCnt, 70);
    EXPECT_EQ(AccountData::loginDays, 1);  // one date, one login day

    // A stored value other than 0 is taken as the material index itself, so 17 stays 17, whereas
    // the 0 above became car 3's first index, 15.
    PlayerPrefs::SetInt(K::curCarSkinID, 17);
    AccountData::GetAccountData();
    EXPECT_EQ(AccountData::curCarMaterialIndex, 17);
}

TEST_F(ProfileLoad, LoadAnnouncesTheTotalsOnTheHub) {
    PlayerPrefs::SetInt(K::goldNum, 300);
    PlayerPrefs::SetInt(K::diamondNum, 9);
    auto* hub = FrameWork::DelegateMgr::Instance();
    // Both listeners write into one list, so the check below covers the order of the announcements
    // as well as their values: diamonds come first, then gold.
    std::vector<std::string> seen;
    auto g = hub->updateMenuGoldNumTxt.Add([&](int v) { seen.push_back("gold " + std::to_string(v)); });
    auto d = hub->updateMenuDiamondNumTxt.Add([&](int v) { seen.push_back("diamond " + std::to_string(v)); });
    // Gold still waiting from a box is cleared by the load and not added to the total, which stays
    // 300.
    AccountData::boxGetGoldNum = 40;
    AccountData::GetAccountData();
    // The hub is shared and the listeners refer to the local list, so they must be gone before the
    // test returns.
    hub->updateMenuGoldNumTxt.Remove(g);
    hub->updateMenuDiamondNumTxt.Remove(d);
    EXPECT_EQ(seen, (std::vector<std::string>{"diamond 9", "gold 300"}));
    EXPECT_EQ(AccountData::boxGetGoldNum, 0);
}

}  // namespace

namespace {

TEST_F(ProfileTest, LanguageChangeReachesTheTextsAndTheTutorialCopy) {
    AccountData::GetAccountData();
    AccountData::ChangeLanguage(0);
    // The tutorial code has its own copy of the language, and the change must reach it as well as
    // the store.
    EXPECT_EQ(MyGuidenceScenceStaticData::language, 0);
    EXPECT_EQ(GetInt(DataSaveKeyValues::language), 0);
    EXPECT_EQ(AccountData::GetUIWordWithTag("other14"), "点击开始游戏开始你的游戏之旅！");
    AccountData::ChangeLanguage(1);
    EXPECT_EQ(AccountData::FromLanguageSettingTxt("other14"), "Click 'Start Game' to begin your gaming journey!");
    // The two lookups differ on an unknown tag: this one answers with an empty text, while
    // GetUIWordWithTag throws TableKeyError.
    EXPECT_EQ(AccountData::FromLanguageSettingTxt("no such text"), "");
    EXPECT_THROW(AccountData::GetUIWordWithTag("no such text"), TableKeyError);
    EXPECT_EQ(AccountData::GetCurrentPlatformTest(), "未知");  // the desktop build
}

}  // namespace
