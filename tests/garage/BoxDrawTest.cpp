// The box draw's rules, checked on the profile it leaves behind.
#include <set>

#include "data/profile/AccountData.h"
#include "engine/core/Random.h"
#include "garage/BoxDraw.h"
#include "garage/CarStore.h"
#include "garage/GarageFixture.h"

namespace {

using K = DataSaveKeyValues;

class BoxDrawTest : public GarageTest {
protected:
    // A profile past its first box and its first car guarantee.
    void Veteran() {
        SetInt(K::firstLogin, 1);
        AccountData::firstOpenBox = 1;
    }
    void OwnCars(int count) {
        for (int c = 1; c < count; ++c) CarStore::SetOwned(c);
    }
    void OwnAllSkins() {
        for (int c = 0; c < 10; ++c) CarStore::SetSkins(c, "11111");
    }
    void SetLevel(int level) {
        SetInt(K::level, level);
        AccountData::CurLevel();
    }
};

TEST_F(BoxDrawTest, FirstBoxEverGivesGoldCarOneAndItsFragments) {
    BoxDraw::Result r = BoxDraw::Open();
    EXPECT_TRUE(r.firstBox);
    EXPECT_TRUE(r.gold);
    EXPECT_EQ(r.moneyAmount, 1000);
    EXPECT_EQ(AccountData::gold, 1000);
    EXPECT_EQ(r.prize, BoxDraw::Prize::Car);
    EXPECT_EQ(r.prizeCar, 1);
    EXPECT_EQ(Int("Car_1"), 1);
    EXPECT_EQ(r.debrisCar1, 1);
    EXPECT_EQ(Int("skinCarExp_1"), 15);
    EXPECT_FALSE(r.HasSecond());
    EXPECT_EQ(Int(K::firstLogin), 1);
    EXPECT_EQ(Int(K::openBoxNums), 0);  // the car restarts the guarantee
    EXPECT_EQ(AccountData::getNewCarListIndex, std::vector<int>{1});
    // The second box is an ordinary one.
    EXPECT_FALSE(BoxDraw::Open().firstBox);
}

TEST_F(BoxDrawTest, BetweenIncludesBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(BoxDraw::Between(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// Gold and diamonds stay within x + y * tier * multiplier for every kind, and gold comes about
// as often as the kind's chance says.
TEST_F(BoxDrawTest, MoneyRangesByKindAndTier) {
    struct Case {
        int kind, level, multiplier, tier;
        float goldChance;
    };
    const Case cases[] = {{0, 1, 3, 1, 0.5f}, {1, 8, 2, 2, 0.7f}, {2, 1, 1, 1, 0.9f}, {3, 31, 4, 7, 0.4f}, {-1, 12, 3, 3, 0.5f}};
    Veteran();
    OwnCars(10);
    OwnAllSkins();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        SetLevel(c.level);
        int golds = 0, n = 400;
        int lowGold = 1 << 30, highGold = 0, lowDia = 1 << 30, highDia = 0;
        for (int i = 0; i < n; ++i) {
            AccountData::curOpenBoxType = c.kind;
            BoxDraw::Result r = BoxDraw::Open();
            ASSERT_TRUE(r.money);
            int m = c.multiplier * c.tier;
            if (r.gold) {
                ++golds;
                lowGold = std::min(lowGold, r.moneyAmount), highGold = std::max(highGold, r.moneyAmount);
                EXPECT_GE(r.moneyAmount, 250 + 180 * m);
                EXPECT_LE(r.moneyAmount, 350 + 220 * m);
            } else {
                lowDia = std::min(lowDia, r.moneyAmount), highDia = std::max(highDia, r.moneyAmount);
                EXPECT_GE(r.moneyAmount, 20 + 5 * m);
                EXPECT_LE(r.moneyAmount, 50 + 20 * m);
            }
            EXPECT_EQ(r.prize, BoxDraw::Prize::None);  // nothing is left to win
            if (c.kind < 0) {
                EXPECT_FALSE(r.HasSecond());
            }
        }
        EXPECT_NEAR(float(golds) / float(n), c.goldChance, 0.08f);
    }
}

TEST_F(BoxDrawTest, GuaranteeGivesACarOnTheFifthAndTenthBox) {
    Veteran();
    for (int owned : {1, 4, 5, 8}) {
        SCOPED_TRACE("owned " + std::to_string(owned));
        for (int round = 0; round < 30; ++round) {
            for (int c = 1; c < 10; ++c) SetInt("Car_" + std::to_string(c), c < owned ? 1 : 0);
            // The box being opened is the one that reaches the count.
            AccountData::openBoxNums = owned < 5 ? 4 : 9;
            AccountData::curOpenBoxType = 2;
            BoxDraw::Result r = BoxDraw::Open();
            ASSERT_EQ(r.prize, BoxDraw::Prize::Car);
            EXPECT_GE(r.prizeCar, owned);  // one of the cars not yet owned
            EXPECT_LE(r.prizeCar, 8);      // never the last car from an ordinary box
            EXPECT_EQ(AccountData::openBoxNums, 0);
        }
    }
}

TEST_F(BoxDrawTest, CountStopsAtTenAndASkinDoesNotRestartIt) {
    Veteran();
    OwnCars(10);
    for (int c = 0; c < 10; ++c) CarStore::SetSkins(c, "10000");
    SetInt("Car_0", 1);
    AccountData::openBoxNums = 10;
    int skins = 0;
    for (int i = 0; i < 200; ++i) {
        AccountData::curOpenBoxType = 3;
        BoxDraw::Result r = BoxDraw::Open();
        EXPECT_NE(r.prize, BoxDraw::Prize::Car);
        if (r.prize == BoxDraw::Prize::Skin) {
            ++skins;
            EXPECT_EQ(CarStore::Skins(r.prizeCar)[size_t(r.prizeSkin)], '1');
        }
        EXPECT_EQ(AccountData::openBoxNums, 10);
    }
    // With every car owned the skins keep dropping at the box's chance.
    EXPECT_GT(skins, 30);
}

TEST_F(BoxDrawTest, SkinRewardSkipsCarZeroUnlessStored) {
    Veteran();
    OwnCars(10);
    OwnAllSkins();
    CarStore::SetSkins(0, "10000");  // only car 0 has skins to win
    AccountData::openBoxNums = 10;
    for (int i = 0; i < 100; ++i) {
        AccountData::curOpenBoxType = 3;
        EXPECT_EQ(BoxDraw::Open().prize, BoxDraw::Prize::None);
    }
    SetInt("Car_0", 1);
    bool won = false;
    for (int i = 0; i < 200 && !won; ++i) {
        AccountData::curOpenBoxType = 3;
        BoxDraw::Result r = BoxDraw::Open();
        won = r.prize == BoxDraw::Prize::Skin && r.prizeCar == 0;
    }
    EXPECT_TRUE(won);
}

TEST_F(BoxDrawTest, DaySevenBoxGivesTheLastCarWhileItIsStillToWin) {
    Veteran();
    AccountData::curOpenBoxType = -1;
    BoxDraw::Result r = BoxDraw::Open();
    EXPECT_EQ(r.prize, BoxDraw::Prize::Car);
    EXPECT_EQ(r.prizeCar, 9);
    EXPECT_FALSE(r.HasSecond());
    // Car 9 owned: another car still to win.
    AccountData::curOpenBoxType = -1;
    r = BoxDraw::Open();
    EXPECT_EQ(r.prize, BoxDraw::Prize::Car);
    EXPECT_NE(r.prizeCar, 9);
    // Everything owned: no car, the rest of the box as usual.
    OwnCars(10);
    AccountData::curOpenBoxType = -1;
    r = BoxDraw::Open();
    EXPECT_EQ(r.prize, BoxDraw::Prize::None);
    EXPECT_GT(r.moneyAmount, 0);
    EXPECT_GT(r.debrisAmount1, 0);
}

TEST_F(BoxDrawTest, BoxWonAtMatchEndOpensAsItsOwnKind) {
    Veteran();
    AccountData::curOpenBoxType = 3;
    AccountData::otherBoxGet = OtherBoxGet::YinBox;
    EXPECT_EQ(BoxDraw::Open().boxType, 1);
}

// Fragments go to owned cars and grow with the car's level; second fragments go to another car.
TEST_F(BoxDrawTest, FragmentsFollowLevelsAndSecondGoesElsewhere) {
    Veteran();
    OwnCars(10);
    OwnAllSkins();
    SetInt("Car_0", 1);
    SetInt("skinCarLevel_2", 10);
    int seconds = 0;
    for (int i = 0; i < 300; ++i) {
        AccountData::curOpenBoxType = 0;
        BoxDraw::Result r = BoxDraw::Open();
        ASSERT_GE(r.debrisCar1, 0);
        int level = r.debrisCar1 == 2 ? 10 : 1;
        EXPECT_GE(r.debrisAmount1, 5 + level);
        EXPECT_LE(r.debrisAmount1, 20 + level * 10);
        if (r.HasSecond()) {
            ++seconds;
            EXPECT_NE(r.debrisCar2, r.debrisCar1);
            EXPECT_GT(r.winPercent1, 0.5f);
        }
    }
    EXPECT_NEAR(seconds / 300.0f, 0.5f, 0.1f);
}

TEST_F(BoxDrawTest, DamagedStoreValuesAreMendedWhereUsed) {
    Veteran();
    SetInt("skinCarLevel_0", 99);
    engine::PlayerPrefs::SetString("Car_Skin_3", "1x");
    SetInt("skinCarExp_0", -40);
    EXPECT_EQ(CarStore::Level(0), 10);
    EXPECT_EQ(Int("skinCarLevel_0"), 10);
    EXPECT_EQ(CarStore::Skins(3), "11000");
    EXPECT_EQ(Str("Car_Skin_3"), "11000");
    EXPECT_EQ(CarStore::Fragments(0), 0);
}

}  // namespace
