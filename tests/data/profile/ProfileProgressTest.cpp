/*
 * Tests how progress values change during play: stars and their analytics events, gold, diamonds
 * and rank, levels and divisions, the loss streak, unlock lists and match set-up. Both fixtures
 * load the profile in their constructor, so a test starts from first-run defaults and then sets
 * the statics or keys it needs. Most checks compare the static, the stored value and, where there
 * is one, the event raised. Many inputs lie at the edges of int, of a table or of a list.
 */
#include <climits>
#include <memory>

#include "data/profile/DataSaveKeyValues.h"
#include "data/profile/GameConst.h"
#include "data/profile/ProfileFixture.h"
#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_level.h"
#include "engine/host/DesktopHost.h"
#include "base/DelegateMgr.h"
#include "platform/AllSdkManager.h"
#include "platform/AdFixture.h"

using engine::PlayerPrefs;
using K = DataSaveKeyValues;

namespace {

class ProfileProgress : public ProfileTest {
protected:
    // Base constructors run first, so the store, zone and clock of ProfileTest are in place when
    // this load happens.
    ProfileProgress() { AccountData::GetAccountData(); }
};

// The bridge with analytics on, started, talking to the desktop stand-in of the host.
class StarMilestones : public AdTest {
protected:
    StarMilestones() { AccountData::GetAccountData(); }
    // Picks the analytics calls out of everything the host has recorded, in order. rfind with
    // position 0 can match only at the start, so it works as a prefix test.
    std::vector<std::string> AnalyticsCalls() const {
        std::vector<std::string> out;
        for (const auto& c : host->calls())
            if (c.rfind("AdjustAnalytics.", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(StarMilestones, OneChangeSendsAtMostTheLowestMilestoneCrossed) {
    // A milestone counts when the total goes from below it to it or past it. 4 + 1 reaches 5 and
    // sends, 5 + 1 does not send again. 4 + 700 passes many but sends only the one for 5, and 64 +
    // 2 sends the one for 65, not the one that 65 + 1 sends. A change of 0 or less sends nothing.
    struct Case {
        int from, change;
        const char* sent;  // "" for none
    } cases[] = {
        {0, 1, ""},           {4, 1, "qa2mzr"},   {0, 5, "qa2mzr"},  {5, 1, ""},         {29, 1, "wb3nys"},
        {64, 2, "xcqptw"},    {65, 1, "7d2c81"},  {144, 6, "yd5rkv"}, {149, 1, "ze6tmh"}, {244, 1, "rf7wnb"},
        {249, 1, "sg8hqd"},   {349, 1, "th9zkf"}, {494, 1, "ui1vgm"}, {499, 1, "vj2xhn"}, {699, 1, "wkrmzc"},
        {700, 1, ""},         {4, 700, "qa2mzr"}, {30, 0, ""},        {31, -2, ""},       {INT_MAX - 1, 5, ""},
        {-10, INT_MAX, "qa2mzr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.change));
        // The host keeps its record over the whole test, so only calls after this count belong to
        // the current row.
        int before = int(AnalyticsCalls().size());
        AccountData::starCnt = c.from;
        AccountData::todayEarnStarCnt = 2;
        std::vector<int> raised;
        auto token = AccountData::AddOnChangeStarEvent([&](int v) {
            raised.push_back(v);
            EXPECT_EQ(AccountData::todayEarnStarCnt, 2);  // the event comes before the day's count
        });
        AccountData::ChangeStarCnt(c.change);
        AccountData::RemoveOnChangeStarEvent(token);
        auto calls = AnalyticsCalls();
        std::vector<std::string> sent(calls.begin() + before, calls.end());
        if (*c.sent) EXPECT_EQ(sent, std::vector<std::string>{std::string("AdjustAnalytics.SendEvent ") + c.sent});
        else EXPECT_TRUE(sent.empty());
        // Added in 64 bits, since INT_MAX - 1 + 5 would overflow an int. The total is expected to
        // stop at INT_MAX.
        int64_t expected = std::min<int64_t>(int64_t(c.from) + c.change, INT_MAX);
        EXPECT_EQ(AccountData::starCnt, expected);
        EXPECT_EQ(GetInt("starCnt"), expected);
        // Listeners get the change and not the new total, and they get it even when the change is
        // 0.
        EXPECT_EQ(raised, std::vector<int>{c.change});
        // The day's count goes up by one for each call, whatever the amount: it is 2 + 1 = 3 for a
        // change of 700, 0 or -2 alike.
        EXPECT_EQ(GetInt("todayEarnStarCnt"), 3);
    }
}

TEST_F(StarMilestones, ADebugBridgeSendsNothing) {
    // The debug flag silences analytics only; the stars are still counted.
    AllSdkManager::Ins->isDebug = true;
    AccountData::ChangeStarCnt(5);
    EXPECT_TRUE(AnalyticsCalls().empty());
    EXPECT_EQ(AccountData::starCnt, 5);
}

TEST_F(ProfileProgress, GoldDiamondsAndRankAddAnyAmountAndStopAtZeroAndTheIntTop) {
    // Results are held between 0 and INT_MAX without wrapping: 100 - 300 gives 0, INT_MAX - 5 + 10
    // gives INT_MAX, and 7 + INT_MIN gives 0. A negative start still counts in full, so -5 +
    // INT_MAX is INT_MAX - 5.
    struct Case {
        int start, diff, expected;
    } cases[] = {{0, 0, 0},           {100, 250, 350},   {100, -300, 0},          {INT_MAX - 5, 10, INT_MAX},
                 {INT_MIN + 1, -3, 0}, {INT_MAX, -1, INT_MAX - 1}, {-5, INT_MAX, INT_MAX - 5}, {7, INT_MIN, 0}};
    auto* hub = FrameWork::DelegateMgr::Instance();
    std::vector<int> golds, diamonds;
    auto g = hub->updateMenuGoldNumTxt.Add([&](int v) { golds.push_back(v); });
    auto d = hub->updateMenuDiamondNumTxt.Add([&](int v) { diamonds.push_back(v); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.diff));
        golds.clear();
        diamonds.clear();
        AccountData::gold = AccountData::diamondNum = AccountData::rank = c.start;
        AccountData::boxGetGoldNum = 9;
        AccountData::ChangeGold(c.diff);
        AccountData::ChangeDiamond(c.diff);
        AccountData::ChangeRank(c.diff);
        EXPECT_EQ(AccountData::gold, c.expected);
        EXPECT_EQ(AccountData::diamondNum, c.expected);
        EXPECT_EQ(AccountData::rank, c.expected);
        EXPECT_EQ(GetInt(K::goldNum), c.expected);
        EXPECT_EQ(GetInt(K::diamondNum), c.expected);
        EXPECT_EQ(GetInt("Rank"), c.expected);
        // One call gives exactly one announcement, and it carries the limited total, not the
        // difference. This holds for a change of 0 too.
        EXPECT_EQ(golds, std::vector<int>{c.expected});
        EXPECT_EQ(diamonds, std::vector<int>{c.expected});
        EXPECT_EQ(AccountData::boxGetGoldNum, 0);
    }
    hub->updateMenuGoldNumTxt.Remove(g);
    hub->updateMenuDiamondNumTxt.Remove(d);
}

TEST_F(ProfileProgress, CrownsClimbSeveralLevelsAndStopAt31) {
    // The result screen's climb: level up while the gathered crowns fill the next step.
    auto credit = [](float crowns) {
        AccountData::curExp += crowns;
        while (AccountData::CurLevel() < AccountData::GetMaxLevel()) {
            // The cost of a level stands in the row of the level being reached. The loop condition
            // keeps the index at or below the top level.
            float need = float(Table_level::data()[AccountData::CurLevel() + 1].exp);
            if (AccountData::curExp < need) break;
            AccountData::LevelUp();
            // The need was read before LevelUp, because afterwards CurLevel() + 1 would point to
            // the row of the following level.
            AccountData::curExp -= need;
        }
    };
    int icons = 0;
    auto token = FrameWork::DelegateMgr::Instance()->updatePlayerDwIcon.Add([&] { ++icons; });
    // One short of the 15 that level 2 costs, so nothing happens yet and the 14 are kept for the
    // next credit.
    credit(14);
    EXPECT_EQ(AccountData::CurLevel(), 1);
    EXPECT_EQ(AccountData::upLevelState, 0);
    credit(36 + 5);  // 15 + 15 + 20 = 50 in all: level 4, 5 left over
    EXPECT_EQ(AccountData::CurLevel(), 4);
    EXPECT_EQ(AccountData::curExp, 5.0f);
    EXPECT_EQ(GetInt(K::level), 4);
    EXPECT_EQ(GetInt(K::upLevelState), 1);
    // One icon update for each level gained, from 1 to 4.
    EXPECT_EQ(icons, 3);
    // Far more than the whole ladder costs, so the climb ends because of the top level and not for
    // lack of crowns.
    credit(100000);
    EXPECT_EQ(AccountData::CurLevel(), 31);
    AccountData::upLevelState = 0;
    // At the top a further LevelUp leaves the level at 31 but still sets the level-up state, which
    // was cleared just before.
    AccountData::LevelUp();
    EXPECT_EQ(AccountData::CurLevel(), 31);
    EXPECT_EQ(GetInt(K::upLevelState), 1);
    FrameWork::DelegateMgr::Instance()->updatePlayerDwIcon.Remove(token);
    // No ladder row rewards a map, so no ladder flag or map is recorded by the climb.
    for (int i = 0; i < 31; ++i) EXPECT_FALSE(PlayerPrefs::HasKey(K::unLockIcon + std::to_string(i)));
    EXPECT_FALSE(AccountData::unLockNewMap);
}

TEST_F(ProfileProgress, DivisionTierAndIconByLevel) {
    // Tiers span five levels each, and 31 stands alone in the seventh. The expected values fit
    // (level - 1) / 5 + 1 in whole numbers: 10 gives 2, 11 gives 3, 31 gives 7.
    struct Case {
        int level, tier;
    } tiers[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {16, 4}, {20, 4}, {21, 5}, {26, 6}, {30, 6}, {31, 7}};
    for (const Case& c : tiers) {
        PlayerPrefs::SetInt(K::level, c.level);
        // Called for its effect, not its result: the level was written straight to the store, and
        // this makes AccountData take it over before the tier is asked for.
        AccountData::CurLevel();
        EXPECT_EQ(AccountData::FromLevelGetDuanWeiLevel(), c.tier) << c.level;
    }
    PlayerPrefs::SetInt(K::level, 7);
    AccountData::CurLevel();
    // 0 stands for the player's own level, 7 here. Other numbers name a table row, and those
    // outside the table give an empty path.
    EXPECT_EQ(AccountData::LoadPlayerDuanWeiImg(0), "DuanWei/" + Table_level::data()[7].level_icon);
    EXPECT_EQ(AccountData::LoadPlayerDuanWeiImg(31), "DuanWei/" + Table_level::data()[31].level_icon);
    EXPECT_EQ(AccountData::LoadPlayerDuanWeiImg(32), "");
    EXPECT_EQ(AccountData::LoadPlayerDuanWeiImg(-1), "");
}

TEST_F(ProfileProgress, LossStreakCountsLossesInARowWhateverTheValues) {
    // Each positive value counts as one loss, so 3, 5 and 1 make a streak of 3 and not 9. Zero
    // ends the streak, and so does a negative value.
    for (int i : {3, 5, 1}) AccountData::SetFailCount(i);
    EXPECT_EQ(AccountData::GetFailCount(), 3);
    EXPECT_EQ(GetInt(K::failCount), 3);
    AccountData::SetFailCount(0);
    EXPECT_EQ(AccountData::GetFailCount(), 0);
    AccountData::SetFailCount(1);
    AccountData::SetFailCount(-4);
    EXPECT_EQ(GetInt(K::failCount), 0);
}

TEST_F(ProfileProgress, CarSkinMapsAndUnlockLists) {
    AccountData::ChangeCurPlayerCarID(3);
    // The argument is the skin within the current car, the result the index over all cars: car 3
    // starts at 15, so skin 2 is 17. The car must therefore be chosen first.
    EXPECT_EQ(AccountData::ChangeCurCarMaterialIndex(2), 17);
    EXPECT_EQ(GetInt(K::curCarID), 3);
    EXPECT_EQ(GetInt(K::curCarSkinID), 17);

    // Index 0 and any index without a map of its own give the random map's name in the current
    // language.
    struct Map {
        int language, index;
        const char* name;
    } maps[] = {{0, 0, "随机地图"}, {0, 2, "海滨小镇"}, {0, 4, "随机地图"}, {1, 3, "RobotFactory"}, {1, -1, "RandomMap"}, {1, 9, "RandomMap"}};
    for (const Map& m : maps) {
        AccountData::language = m.language;
        EXPECT_EQ(AccountData::GetCurrentMapName(m.index), m.name) << m.index;
    }

    // Parts that are not numbers or lie out of range are skipped and the rest keep their order:
    // "2_x_4" gives 2 and 4, "2_6_7" loses the 7. If nothing is left, as with "9_-1", the list
    // falls back to the default 2.
    struct Kill {
        const char* stored;
        std::vector<int> list;
    } kills[] = {{"2", {2}}, {"2_x_4", {2, 4}}, {"1_2_3", {1, 2, 3}}, {"x", {2}}, {"9_-1", {2}}, {"", {2}}, {"2_6_7", {2, 6}}};
    for (const Kill& k : kills) {
        PlayerPrefs::SetString(K::unlockKillIndex, k.stored);
        EXPECT_EQ(AccountData::GetUnlockKillIndex(), k.list) << k.stored;
    }
    // With the key gone the list starts from the default 2. Saving 0 appends it, and saving 2 adds
    // nothing because it is there already, hence "2_0".
    PlayerPrefs::DeleteKey(K::unlockKillIndex);
    AccountData::SaveUnlockKillIndex(0);
    AccountData::SaveUnlockKillIndex(2);
    EXPECT_EQ(GetString(K::unlockKillIndex), "2_0");

    EXPECT_EQ(AccountData::GetUnlockMapIndex(), (std::vector<int>{1, 2, 3}));
    // Map 2 is in the default list already, so the saved text has no second 2 and no flag of its
    // own is written.
    AccountData::SaveUnlockMapIndex(2);
    EXPECT_EQ(GetString(K::unlockMapIndex), "1_2_3");
    EXPECT_FALSE(PlayerPrefs::HasKey("Map_2"));
}

TEST_F(ProfileProgress, MatchSetUpReadsTheMapAndKeepsDifficultyLevelsOnTheTable) {
    GameData::Instance()->PosList.assign(6, engine::Vector3());
    EXPECT_EQ(AccountData::FromLevelGetPlayerNums(), 6);
    // The start positions shrink to three, yet the answer stays 6, because the number is worked
    // out once and then kept.
    GameData::Instance()->PosList.assign(3, engine::Vector3());
    EXPECT_EQ(AccountData::FromLevelGetPlayerNums(), 6);  // known for this match already

    AccountData::SettingAI_CarAttributeValue(5);
    EXPECT_EQ(GameConst::AttackPercent, Table_AI_level::data()[5].impact_chance);
    // Levels outside the table are moved to its nearest row: 0 uses row 1 and 40 uses row 31.
    AccountData::SettingAI_CarAttributeValue(0);
    EXPECT_EQ(GameConst::AttackPercent, Table_AI_level::data()[1].impact_chance);
    AccountData::SettingAI_CarAttributeValue(40);
    EXPECT_EQ(GameConst::AttackPercent, Table_AI_level::data()[31].impact_chance);
    // AttackPercent is a static that outlives the test, so it gets a fixed value again for the
    // tests that follow.
    GameConst::AttackPercent = 10;
}

TEST_F(ProfileProgress, GrowthLimitIsJustAboveSixSteps) {
    float x = GameConst::carScaleInit;
    // Adds the step again and again in float instead of multiplying, so rounding builds up as it
    // does in repeated growth. The sum must still stay strictly below the limit.
    for (int i = 0; i < GameConst::carMaxUpLevelTimes; ++i) x += GameConst::scaleParcent[1];
    EXPECT_FLOAT_EQ(GameConst::car_max_size.x, 2.8f);
    EXPECT_LT(x, GameConst::car_max_size.x);
    // Compared exactly, unlike the tolerant check above: 0.3 * 6 + 1 has to be worked out in
    // float, since a limit rounded another way could end up level with the sum.
    EXPECT_EQ(GameConst::car_max_size.x, 0.3f * 6.0f + 1.0f);
}

}  // namespace
