/*
 * Checks the account's counters and the decisions drawn from them: tasks, achievements, hints, box
 * values, the unlock countdown and when ads are asked for. Most tests write stored keys or static
 * fields, call AccountData and compare both the answer and what was saved. Out-of-range ids,
 * levels, stages and dates are included because stored values may hold them. The ad tests add an
 * ADCallManager object, which turns flags set in one frame into hub events.
 */
#include <climits>
#include <set>

#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"
#include "data/tables/Table_car.h"
#include "base/DelegateMgr.h"
#include "platform/ADCallManager.h"
#include "platform/ADPlacementIds.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

class ProfileCounters : public ProfileTest {
protected:
    // Loads the account from the store, so the static fields hold its values before each test body
    // runs.
    ProfileCounters() { AccountData::GetAccountData(); }
};

// With the flag false a call adds one, up to the target: 12 calls on task 2 stop at 10. With it
// true a single call fills the counter, as task 3 going straight to 50 shows.
TEST_F(ProfileCounters, DailyTasksCountUpToTheirTargets) {
    struct Case {
        int id, calls;
        bool get;
        int expected;
        const char* key;
    } cases[] = {
        {0, 3, false, 1, "DailyGameCount"},     {1, 1, false, 1, "DailyChampionCount"},
        {2, 12, false, 10, "DailyKillCount"},   {3, 51, false, 50, "DailyObstacleCount"},
        {4, 2, false, 2, "DailyWatchADCount"},  {0, 1, true, 1, "DailyGameCount"},
        {3, 1, true, 50, "DailyObstacleCount"}, {5, 4, false, 0, "DailyUnlockCarCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " x" + std::to_string(c.calls));
        // Counters live both in the store and in static fields. Clearing the store, restarting and
        // loading again keeps one row from adding to the last.
        PlayerPrefs::DeleteAll();
        Restart();
        AccountData::GetAccountData();
        for (int i = 0; i < c.calls; ++i) AccountData::ChangeTask(c.id, c.get);
        EXPECT_EQ(AccountData::GetTask(c.id), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), c.expected);
    }
    // Valid ids run from 0 to 5. Others are ignored on writing and read as 0.
    for (int bad : {-1, 6, 99}) {
        AccountData::ChangeTask(bad, false);
        EXPECT_EQ(AccountData::GetTask(bad), 0);
    }
}

TEST_F(ProfileCounters, AchievementsCapAtTheirStageAndClaimsMoveTheStage) {
    for (int i = 0; i < 35; ++i) AccountData::ChangeAchieve(0, false);
    EXPECT_EQ(AccountData::GetAchieve(0), 30);  // stage 0 of finished matches is 30
    EXPECT_TRUE(AccountData::GetCurTaskState());
    AccountData::ChangeAchieve(0, true);  // the row's claim: counter at the target stays
    EXPECT_EQ(AccountData::GetAchieve(0), 30);
    // Only the cap moves with the stage. The counter goes on from 30 to 31 instead of starting
    // again.
    PlayerPrefs::SetInt(K::achieveIndexNum + "0", 1);  // the row advances the stage after paying
    AccountData::ChangeAchieve(0, false);
    EXPECT_EQ(AccountData::GetAchieve(0), 31);
    EXPECT_EQ(GetInt(K::dailyGameCount_achieve), 31);

    // A stored stage beyond the row's three is read as the last one.
    PlayerPrefs::SetInt(K::achieveIndexNum + "2", 9);
    for (int i = 0; i < 250; ++i) AccountData::ChangeAchieve(2, false);
    EXPECT_EQ(AccountData::GetAchieve(2), 200);
    // A negative stage is read as the first one, whose target is 50. The counter stands at 200
    // from the stage before, so this single call pulls it down to 50.
    PlayerPrefs::SetInt(K::achieveIndexNum + "2", -3);
    AccountData::ChangeAchieve(2, false);
    EXPECT_EQ(AccountData::GetAchieve(2), 50);

    for (int i = 0; i < 5; ++i) AccountData::ChangeAchieve(5, false);
    EXPECT_EQ(AccountData::GetAchieve(5), 3);
    AccountData::ChangeAchieve(6, false);
    AccountData::ChangeAchieve(-1, true);
    EXPECT_EQ(AccountData::GetAchieve(6), 0);
}

TEST_F(ProfileCounters, TaskHintFollowsUnclaimedCompletions) {
    EXPECT_FALSE(AccountData::GetCurTaskState());
    AccountData::ChangeTask(0, false);
    EXPECT_TRUE(AccountData::GetCurTaskState());
    // A 1 under this key marks the reward as claimed. The task is still complete, but it no longer
    // lights the hint.
    PlayerPrefs::SetInt(K::task_Index + "0", 1);
    EXPECT_FALSE(AccountData::GetCurTaskState());
    // Achievements light the same hint as tasks, and they have their own claimed key.
    for (int i = 0; i < 10; ++i) AccountData::ChangeAchieve(1, false);
    EXPECT_TRUE(AccountData::GetCurTaskState());
    PlayerPrefs::SetInt(K::achieve_Index + "1", 1);
    EXPECT_FALSE(AccountData::GetCurTaskState());
}

TEST_F(ProfileCounters, GarageHintWhenACarHasTheFragmentsForItsNextLevel) {
    const auto& car4 = Table_car::data()[4];
    // At level 2 the car needs entry 2 of its fragment table, and one fragment fewer gives no
    // hint. Level 0 is read as level 1. Level 10 is the top, so neither it nor a stored 50 gives a
    // hint, however many fragments there are.
    struct Case {
        int level, fragments;
        bool hint;
    } cases[] = {{2, car4.car_lv_exp[2], true}, {2, car4.car_lv_exp[2] - 1, false}, {10, 9999, false},
                 {0, car4.car_lv_exp[1], true}, {-7, 0, false},                    {50, 9999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.fragments));
        PlayerPrefs::SetInt(K::skinCarLevel_index + "4", c.level);
        PlayerPrefs::SetInt(K::skinCarExp_index + "4", c.fragments);
        EXPECT_EQ(AccountData::GetCurSkinState(), c.hint);
    }
}

// Kinds 0 to 3 have their own values. Any other kind tested waits 3600 s with a gold share of 0.5,
// but has no chance of a car and a factor of 0.
TEST_F(ProfileCounters, BoxValuesByKindIncludingKindsOutsideTheTables) {
    struct Case {
        int kind, seconds;
        float gold, car;
        int factor;
    } cases[] = {{0, 3600, 0.5f, 0.2f, 3}, {1, 2400, 0.7f, 0.1f, 2}, {2, 1200, 0.9f, 0.05f, 1}, {3, 3600, 0.4f, 0.3f, 4},
                 {-1, 3600, 0.5f, 0, 0},   {4, 3600, 0.5f, 0, 0},   {7, 3600, 0.5f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(AccountData::GetBoxUnLockTime(c.kind), c.seconds);
        EXPECT_EQ(AccountData::GetBoxOpenPercent_Gold(c.kind), c.gold);
        EXPECT_EQ(AccountData::GetBoxOpenPercent_Car(c.kind), c.car);
        EXPECT_EQ(AccountData::GetBoxMoneyMutiply(c.kind), c.factor);
    }
}

// Below five cars, five opened boxes are enough; from five to nine cars it takes ten, so 5 cars
// with 9 boxes is refused and 9 cars with 10 is accepted. With all ten cars owned the answer is
// no.
TEST_F(ProfileCounters, NewCarFromABoxByCarsOwnedAndBoxesOpened) {
    struct Case {
        int owned, opened;
        bool answer;
    } cases[] = {{1, 4, false}, {1, 5, true},   {4, 5, true},   {5, 5, false}, {5, 9, false},
                 {9, 10, true}, {10, 10, false}, {10, 0, false}, {1, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " owned, " + std::to_string(c.opened) + " opened");
        // Car 0 counts as owned without a stored state, so the loop starts at 1 and marks one car
        // fewer than the row names.
        for (int car = 1; car < 10; ++car) PlayerPrefs::SetInt(K::carState + std::to_string(car), car < c.owned ? 1 : 0);
        EXPECT_EQ(AccountData::GetHaveCarNums(), c.owned);
        AccountData::openBoxNums = c.opened;
        // Has to be set before asking, or the exception for the first question would answer yes
        // and hide the rule under test.
        AccountData::firstOpenBox = 1;
        EXPECT_EQ(AccountData::CanGetNewCarIs(), c.answer);
        // The first question ever may always give a car, and is then recorded.
        AccountData::firstOpenBox = 0;
        EXPECT_TRUE(AccountData::CanGetNewCarIs());
        EXPECT_EQ(GetInt(K::firstOpenBox), 1);
    }
    AccountData::openBoxNums = 9;
    AccountData::UpdateOpenBoxNums(false);
    // The counter is already at 10 and stays there, since ten is the highest number the rule asks
    // for.
    AccountData::UpdateOpenBoxNums(false);
    EXPECT_EQ(GetInt(K::openBoxNums), 10);
    AccountData::UpdateOpenBoxNums(true);
    EXPECT_EQ(GetInt(K::openBoxNums), 0);
}

TEST_F(ProfileCounters, BoxCountdownFromItsStoredLocalStart) {
    At(2024, 3, 7, 9, 5, 30);
    EXPECT_EQ(AccountData::GetCurrentTime(), "2024-3-7 9:5:30");
    // -1 means that no box is being unlocked, which differs from 0, a start that lies in the
    // future.
    EXPECT_EQ(AccountData::Get_LeadTime(), -1);
    EXPECT_EQ(AccountData::LeadTimeFormatting(), "");

    // Lead time is real elapsed time, not the difference between wall clocks. From 1:59:30 to
    // 3:00:10 across the spring change is 40 s, not 3640, and from 1:30 to 3:30 across the autumn
    // change is three hours, not two.
    struct Case {
        const char* stored;
        int now[6];
        int64_t lead;
    } cases[] = {
        {"2024-3-7 9:5:30", {2024, 3, 7, 9, 7, 35}, 125},
        {"2024-5-1 23:59:30", {2024, 5, 2, 0, 0, 10}, 40},
        {"2024-3-31 1:59:30", {2024, 3, 31, 3, 0, 10}, 40},     // clocks went forward at 2:00
        {"2024-10-27 1:30:0", {2024, 10, 27, 3, 30, 0}, 3 * 3600},  // clocks went back at 3:00
        {"2024-5-2 12:0:0", {2024, 5, 1, 12, 0, 0}, 0},         // clock set back: no longer wait
        {"2024-5-1 12:0:0", {2026, 5, 1, 12, 0, 0}, 63072000},  // 64-bit, and no wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString(K::unLockBoxTime, c.stored);
        At(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4], c.now[5]);
        EXPECT_EQ(AccountData::Get_LeadTime(), c.lead);
    }
    PlayerPrefs::SetString(K::unLockBoxTime, "2024-3-7 9:5:30");
    At(2024, 3, 7, 9, 7, 35);
    // 125 s is 2 minutes and 5 seconds, written without padding and joined by an underscore.
    EXPECT_EQ(AccountData::LeadTimeFormatting(), "2_5");

    // Month 13, 30 February and hour 25 have the right shape but name no real time, so they are
    // refused like plain text. The bad value is also erased, so the next read finds no start.
    for (const char* junk : {"soon", "2024-13-1 0:0:0", "2024-2-30 1:2:3", "2024-3-7 25:0:0", "2024-3-7T9:5:30"}) {
        SCOPED_TRACE(junk);
        PlayerPrefs::SetString(K::unLockBoxTime, junk);
        EXPECT_EQ(AccountData::Get_LeadTime(), -1);
        EXPECT_EQ(GetString(K::unLockBoxTime), "");
    }
}

TEST_F(ProfileCounters, AdPlacementsByPositionAndPlatform) {
    EXPECT_EQ(ADCallManager::GetAdIDManager(ADPosType::AD_InsertAD, PlatformType::None), ADPlacementIds::Insert_Ads_ID);
    EXPECT_EQ(ADCallManager::GetAdIDManager(ADPosType::AD_HallPanel_OpenLimitBox, PlatformType::None),
              ADPlacementIds::limitBoxRewardAD);
    EXPECT_EQ(ADCallManager::GetAdIDManager(ADPosType::AD_InsertAD, PlatformType::Oppo_Platform), "");
    EXPECT_EQ(ADCallManager::GetAdIDManager(ADPosType::AD_MenuPanel_GetGold, PlatformType::Vivo_Platform), "");
    EXPECT_EQ(ADCallManager::GetAdIDManager(ADPosType(9), PlatformType::None), "");
    std::set<std::string> ids;
    // A set drops duplicates, so nine entries prove that no two positions share a placement.
    for (int p = 0; p <= 8; ++p) ids.insert(ADCallManager::GetAdIDManager(ADPosType(p), PlatformType::None));
    EXPECT_EQ(ids.size(), 9u);
}

TEST_F(ProfileCounters, InterstitialAfterThreeMatchesAndARewardedAdRestartsTheCount) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    std::vector<std::string> asked;
    auto token = hub->playInsertAD.Add([&](const std::string& id) { asked.push_back(id); });
    engine::GameObject::Create("ADCallManager")->AddComponent<ADCallManager>();

    RuntimePlatform::SetOverride(0);  // the editor never asks
    for (int i = 0; i < 3; ++i) AccountData::UpdateGameTimesAndSave();
    // Three matches are counted, but the editor neither asks for an ad nor uses up the count, so
    // the same three still serve the phone below.
    AccountData::PlayInsertAD();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(AccountData::gameTimes_InsertAD, 3);

    RuntimePlatform::SetOverride(1);  // a phone
    AccountData::PlayInsertAD();
    EXPECT_EQ(asked, std::vector<std::string>{ADPlacementIds::Insert_Ads_ID});
    EXPECT_EQ(AccountData::curPlayAD_ID, ADPlacementIds::Insert_Ads_ID);
    EXPECT_EQ(AccountData::gameTimes_InsertAD, 0);

    int granted = 0;
    auto grant = hub->endPanelADCallBack.Add([&] { ++granted; });
    AccountData::UpdateGameTimesAndSave();
    AccountData::UpdateGameTimesAndSave();
    // Setting the flag stands for the ad's first stage. The manager sees it in the next frame,
    // clears it, raises the event and restarts the interstitial count.
    AccountData::receiveCallBackIs_EndPanel = true;  // the first stage of the result screen's ad
    Frames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(AccountData::receiveCallBackIs_EndPanel);
    EXPECT_EQ(AccountData::gameTimes_InsertAD, 0);
    // The count stood at 2 before the rewarded ad. Without the restart this match would make it 3
    // and bring a second interstitial; with it the count is only 1.
    AccountData::UpdateGameTimesAndSave();
    AccountData::PlayInsertAD();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(AccountData::gameTimes, 6);
    EXPECT_EQ(GetInt(K::gameTimes), 6);

    // At the largest int the total stays put, because one more would overflow.
    AccountData::gameTimes = INT_MAX;
    AccountData::UpdateGameTimesAndSave();
    EXPECT_EQ(AccountData::gameTimes, INT_MAX);
    // Both handlers capture locals by reference, so they must leave the shared hub before the test
    // ends.
    hub->playInsertAD.Remove(token);
    hub->endPanelADCallBack.Remove(grant);
}

TEST_F(ProfileCounters, SecondStageDispatchesEveryFlagOfTheFrameInOrder) {
    auto* hub = FrameWork::DelegateMgr::Instance();
    std::vector<std::string> order;
    std::vector<FrameWork::DelegateToken> tokens;
    tokens.push_back(hub->strongPanelEndAD.Add([&] { order.push_back("strong"); }));
    tokens.push_back(hub->hallADCallBack.Add([&] { order.push_back("hall"); }));
    tokens.push_back(hub->hallPanelRewardADCallBack.Add([&] { order.push_back("reward"); }));
    engine::GameObject::Create("ADCallManager")->AddComponent<ADCallManager>();
    // The flags are set in a different order from the one expected below: dispatch follows the
    // manager's fixed order, not the order in which they were raised.
    AccountData::hallPanelRewardADCallBack = true;
    AccountData::receiveCallBackIs_HallPanel = true;
    AccountData::receiveCallBackIs_StrongPanel = true;
    AccountData::receiveCallBackIsAddGold_HallPanel = true;  // no subscriber: cleared all the same
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"strong", "hall", "reward"}));
    EXPECT_FALSE(AccountData::receiveCallBackIsAddGold_HallPanel);
    // Each flag was cleared when it was dispatched, so a further frame raises nothing again.
    Frames(1);
    EXPECT_EQ(order.size(), 3u);
    hub->strongPanelEndAD.Remove(tokens[0]);
    hub->hallADCallBack.Remove(tokens[1]);
    hub->hallPanelRewardADCallBack.Remove(tokens[2]);
}

// Only a list of one index ends in a separator. An empty list is saved as an empty string, and
// longer lists have separators just between their entries.
TEST_F(ProfileCounters, SingleBoxIndexListKeepsItsTrailingSeparator) {
    struct Case {
        std::vector<int> list;
        const char* text;
    } cases[] = {{{}, ""}, {{4}, "4_"}, {{1, 2, 3}, "1_2_3"}};
    for (const Case& c : cases) {
        GameData::allBoxIndex = c.list;
        AccountData::SaveAllBoxIndex();
        EXPECT_EQ(GetString(K::allBoxIndex), c.text);
    }
    // The list is static and would otherwise carry its last row into later tests.
    GameData::allBoxIndex.clear();
}

}  // namespace
