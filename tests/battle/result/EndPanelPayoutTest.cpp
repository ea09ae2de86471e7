// What a match pays and how its crowns climb the player level and the car's division.
#include <gtest/gtest.h>

#include <string>

#include "battle/result/EndPanelPayout.h"
#include "data/profile/AccountData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PlayerPrefs;

class EndPanelPayoutTest : public ::testing::Test {
protected:
    EndPanelPayoutTest() {
        store = engine::PreferenceStore::Memory();
        PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
    }
    ~EndPanelPayoutTest() override {
        AccountData::RestoreInitialState();
        PlayerPrefs::SetStore(nullptr);
    }
    std::unique_ptr<engine::PreferenceStore> store;
};

TEST_F(EndPanelPayoutTest, PayoutByCarsPlaceAndKills) {
    struct Row {
        int cars, place, kills, crowns, gold;
        const char *english, *chinese;
    };
    const Row rows[] = {
        {10, 1, 3, 10, 160, "Ranked 1st", "第1名"},
        {10, 2, 1, 9, 80, "Ranked 2nd", "第2名"},
        {10, 3, 0, 8, 50, "Ranked 3rd", "第3名"},
        {10, 4, 2, 7, 97, "Ranked 4th", "第4名"},
        {10, 10, 0, 1, 32, "Ranked 10th", "第10名"},
        {10, 1, 9, 10, 505, "Ranked 1st", "第1名"},  // every other car knocked out: the most a match pays
        {5, 1, 4, 5, 142, "Ranked 1st", "第1名"},
        {12, 11, 0, 2, 35, "Ranked 11th", "第11名"},
        {1, 1, 0, 1, 32, "Ranked 1st", "第1名"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.cars) + " cars, place " + std::to_string(r.place) + ", " + std::to_string(r.kills) + " kills");
        int crowns = EndPanelPayout::Crowns(r.cars, r.place);
        EXPECT_EQ(crowns, r.crowns);
        EXPECT_EQ(EndPanelPayout::Gold(r.kills, crowns), r.gold);
        EXPECT_EQ(EndPanelPayout::PlaceText(r.place, 1), r.english);
        EXPECT_EQ(EndPanelPayout::PlaceText(r.place, 0), r.chinese);
    }
    // A damaged match state does not overflow.
    EXPECT_GT(EndPanelPayout::Gold(INT_MAX, INT_MAX), 0);
}

TEST_F(EndPanelPayoutTest, CrownsClimbThePlayerLevelOneLevelAMatch) {
    struct Row {
        int level;
        float expBefore;
        int crowns;
        int levelAfter;
        float expAfter;
        bool stored;
        float fill;
    };
    const Row rows[] = {
        {1, 0, 10, 1, 10, true, 10.0f / 15},
        {1, 10, 10, 2, 5, true, 5.0f / 15},     // 15 to level 2, the rest toward level 3 (15)
        {5, 10, 30, 6, 0, true, 0},             // exactly the 40 of level 6
        {1, 0, 40, 2, 25, true, 25.0f / 15},    // more than two needs: one level, the rest kept
        {30, 90, 10, 31, 0, true, 1},           // the top level: the bar ends full
        {31, 5, 10, 31, 15, false, 1},          // at the top nothing is stored
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " with " + std::to_string(r.crowns) + " crowns");
        PlayerPrefs::SetInt("Level", r.level);
        PlayerPrefs::DeleteKey("CurExp");
        AccountData::curExp = r.expBefore + float(r.crowns);
        EndPanelPayout::LevelStep s = EndPanelPayout::CreditPlayerLevel();
        EXPECT_EQ(AccountData::CurLevel(), r.levelAfter);
        EXPECT_FLOAT_EQ(AccountData::curExp, r.expAfter);
        EXPECT_EQ(PlayerPrefs::HasKey("CurExp"), r.stored);
        if (r.stored) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CurExp"), r.expAfter);
        }
        EXPECT_EQ(s.leveledUp, r.levelAfter > r.level);
        EXPECT_NEAR(std::min(s.fillAfter, 1.0f), std::min(r.fill, 1.0f), 1e-5);
    }
}

TEST_F(EndPanelPayoutTest, CrownsClimbTheCarDivisionOneDivisionAMatch) {
    struct Row {
        int level, crowns, gain, levelAfter, crownsAfter;
        const char* text;
        float fill;
    };
    const Row rows[] = {
        {1, 0, 10, 1, 10, "10/15", 10.0f / 15},
        {1, 10, 10, 2, 5, "5/15", 5.0f / 15},
        {5, 15, 10, 5, 25, "25/40", 25.0f / 40},
        {5, 35, 10, 6, 5, "5/40", 5.0f / 40},    // black iron V to bronze I
        {1, 0, 40, 2, 25, "25/15", 1},            // one division a match; the rest counts later
        {30, 95, 10, 31, 5, "100/100", 1},        // the top division shows full
        {31, 50, 10, 31, 60, "100/100", 1},       // crowns still grow at the top
    };
    AccountData::playerCurCarIndex = 3;
    for (const Row& r : rows) {
        SCOPED_TRACE("division " + std::to_string(r.level) + " with " + std::to_string(r.crowns) + " + " + std::to_string(r.gain));
        PlayerPrefs::SetInt("skinCarDwLevel_3", r.level);
        PlayerPrefs::SetInt("skinCarDwLevelExp_3", r.crowns);
        EndPanelPayout::DivisionStep d = EndPanelPayout::CreditCarDivision(r.gain);
        EXPECT_EQ(PlayerPrefs::GetInt("skinCarDwLevel_3"), r.levelAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("skinCarDwLevelExp_3"), r.crownsAfter);
        std::string text = d.atTop ? std::to_string(d.need) + "/" + std::to_string(d.need)
                                   : std::to_string(d.crowns) + "/" + std::to_string(d.need);
        EXPECT_EQ(text, r.text);
        EXPECT_NEAR(d.fill, r.fill, 1e-5);
        EXPECT_EQ(d.leveledUp, r.levelAfter > r.level);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("skinCarDwLevel_0")) << "only the current car's division";
}

TEST_F(EndPanelPayoutTest, AnUnfinishedPaymentIsFinishedOnceFromItsStage) {
    struct Row {
        int stage;
        bool tripled;
        int gold, rank, divisionCrowns;
    };
    // 160 gold and 10 crowns; each stage pays only what it had not, a granted tripled payout three
    // times the gold and "Rank" but not the crowns.
    const Row rows[] = {{0, false, 160, 10, 10}, {1, false, 160, 10, 0}, {2, false, 0, 10, 0},
                        {0, true, 480, 30, 10},  {1, true, 480, 30, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE("stage " + std::to_string(r.stage) + (r.tripled ? " tripled" : ""));
        store = engine::PreferenceStore::Memory();
        PlayerPrefs::SetStore(store.get());
        AccountData::RestoreInitialState();
        AccountData::GetAccountData();
        EndPanelPayout::Begin(160, 10);
        if (r.tripled) EndPanelPayout::Triple();
        EndPanelPayout::SetStage(r.stage);
        EXPECT_TRUE(EndPanelPayout::SettleUnfinished());
        EXPECT_FALSE(EndPanelPayout::SettleUnfinished()) << "a second start pays nothing";
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), r.gold);
        EXPECT_EQ(PlayerPrefs::GetInt("Rank"), r.rank);
        EXPECT_EQ(PlayerPrefs::GetInt("skinCarDwLevelExp_0"), r.divisionCrowns);
        EXPECT_FALSE(PlayerPrefs::HasKey(EndPanelPayout::kRecordKey));
    }
    // A damaged record is dropped with a log line, paying nothing.
    for (const char* damaged : {"12_x_0", "12_3_1_2", "12_3_1_3_0"}) {
        PlayerPrefs::SetString(EndPanelPayout::kRecordKey, damaged);
        EXPECT_FALSE(EndPanelPayout::SettleUnfinished()) << damaged;
        EXPECT_FALSE(PlayerPrefs::HasKey(EndPanelPayout::kRecordKey));
    }
    // A record written before the tripled payout was kept in it pays once.
    int gold = PlayerPrefs::GetInt("Gold");
    PlayerPrefs::SetString(EndPanelPayout::kRecordKey, "160_10_1");
    EXPECT_TRUE(EndPanelPayout::SettleUnfinished());
    EXPECT_EQ(PlayerPrefs::GetInt("Gold") - gold, 160);
}
