// A day of play as the screens drive the profile, a night, and the next morning's start.
#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/ProfileFixture.h"
#include "base/DelegateMgr.h"
#include "platform/ADCallManager.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

class ScriptedDay : public ProfileTest {
protected:
    // What the result screen and the match end do for one match.
    void FinishMatch(bool won, int gold, int rank) {
        if (won) {
            AccountData::ChangeTask(1, false);
            AccountData::ChangeAchieve(1, false);
        }
        AccountData::ChangeTask(0, false);
        AccountData::ChangeAchieve(0, false);
        AccountData::ChangeGold(gold);
        AccountData::ChangeRank(rank);
        AccountData::SetFailCount(won ? 0 : 1);
        AccountData::UpdateGameTimesAndSave();
        LimitedTimeBoxData::Instance()->LimitedTimeBox_finishGame();
    }
};

TEST_F(ScriptedDay, ThreeMatchesAdsAndANewDay) {
    RuntimePlatform::SetOverride(1);
    auto* hub = FrameWork::DelegateMgr::Instance();
    engine::GameObject::Create("ADCallManager")->AddComponent<ADCallManager>();
    // Second-stage grants, as the result screen and the gold gift hand them out.
    auto triple = hub->endPanelADCallBack.Add([] {
        AccountData::ChangeTask(4, false);
        AccountData::ChangeAchieve(4, false);
        AccountData::ChangeGold(600);
    });
    auto gift = hub->addGoldAdvertiseHallADCallBack.Add([] {
        AccountData::ChangeGold(1500);
        PlayerPrefs::SetInt(K::addGoldTimes, ++AccountData::addGoldTimes);
    });
    std::vector<std::string> interstitials;
    auto insert = hub->playInsertAD.Add([&](const std::string& id) { interstitials.push_back(id); });

    At(2024, 5, 1, 9, 0, 0);
    AccountData::GetAccountData();
    FinishMatch(true, 300, 3);
    FinishMatch(false, 100, 1);
    EXPECT_EQ(AccountData::GetFailCount(), 1);
    FinishMatch(true, 300, 3);
    AccountData::PlayInsertAD();  // the loading overlay closing after the third match
    EXPECT_EQ(interstitials.size(), 1u);
    EXPECT_TRUE(LimitedTimeBoxData::Instance()->limitedTimeBox_IsActive);

    AccountData::receiveCallBackIs_EndPanel = true;
    AccountData::receiveCallBackIsAddGold_HallPanel = true;
    Frames(1);
    AccountData::ChangeStarCnt(1);  // the result screen's star ad
    EXPECT_TRUE(AccountData::GetCurTaskState());
    PlayerPrefs::SetInt(K::task_Index + "0", 1);  // the task row pays task 0
    AccountData::ChangeGold(1000);
    AccountData::UpdateTaskOverNumber(1);

    At(2024, 5, 1, 21, 0, 0);  // the lobby comes back in the evening: nothing restarts
    AccountData::GetAccountData();
    EXPECT_EQ(AccountData::GetTask(0), 1);
    EXPECT_EQ(AccountData::GetTask(4), 1);
    EXPECT_EQ(AccountData::addGoldTimes, 1);

    At(2024, 5, 2, 8, 0, 0);
    Restart();
    AccountData::GetAccountData();

    struct Expect {
        const char* key;
        int value;
    } ints[] = {
        {"Gold", 3800},          {"Rank", 7},
        {"FailCount", 0},        {"gameTimes", 3},
        {"DailyGameCount", 0},   {"DailyChampionCount", 0},
        {"DailyWatchADCount", 0}, {"addGoldTimes", 0},
        {"task_0", 0},           {"taskOverNumber", 0},
        {"DailyGameCount_achieve", 3}, {"DailyChampionCount_achieve", 2},
        {"DailyWatchADCount_achieve", 1}, {"starCnt", 1},
        {"todayEarnStarCnt", 0}, {"loginDays", 2},
        {"limitedTimeBox_IsActive", 1}, {"limitedTimeBox_GameCount", 3},
        {"Car_0", 1},
    };
    for (const Expect& e : ints) EXPECT_EQ(PlayerPrefs::GetInt(e.key, -1), e.value) << e.key;
    EXPECT_EQ(GetString(K::loginTime), "2024/5/2");
    EXPECT_EQ(GetString(AccountData::dailyResetDateKey), "2024/5/2");
    EXPECT_EQ(AccountData::gold, 3800);
    EXPECT_EQ(AccountData::GetTask(0), 0);
    EXPECT_EQ(AccountData::GetAchieve(0), 3);
    EXPECT_EQ(AccountData::gameTimes_InsertAD, 0);  // a new start counts from 0

    hub->endPanelADCallBack.Remove(triple);
    hub->addGoldAdvertiseHallADCallBack.Remove(gift);
    hub->playInsertAD.Remove(insert);
}

}  // namespace
