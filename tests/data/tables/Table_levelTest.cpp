/*
 * Pins the level table to hand-written numbers: crown costs, claim rewards and rank badges for
 * rows 1 to 31. The tests read one table by level number and share no other state, so their order
 * does not matter. Crown costs are compared as running sums from level 1, so a changed exp in one
 * row shifts the sum of that level and of those above it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/tables/Table_level.h"

namespace {

// Crowns needed to reach `level` from level 1: the sum of exp over rows 1 to level.
int CrownsToReach(int level) {
    int sum = 0;
    for (int l = 1; l <= level; ++l) sum += Table_level::data()[l].exp;
    return sum;
}

}  // namespace

TEST(TableLevel, CrownSumsPerLevel) {
    const int expected[] = {0, 15, 30, 50, 70, 110, 150, 200, 250, 310, 370, 440, 510, 590, 670, 770};
    for (int level = 1; level <= 16; ++level) EXPECT_EQ(CrownsToReach(level), expected[level - 1]) << level;
    // Every step above 16 takes 100.
    for (int level = 17; level <= 31; ++level) EXPECT_EQ(CrownsToReach(level), 770 + 100 * (level - 16)) << level;
    EXPECT_EQ(CrownsToReach(31), 2270);
    EXPECT_EQ(Table_level::data()[1].exp, 0);
}

TEST(TableLevel, LadderPaysTwoPropsAndTheCurrencyTotals) {
    int gold = 0, diamonds = 0;
    // A prop row's level and its reward_id go into parallel lists, so the comparison at the end
    // fixes which prop sits on which level.
    std::vector<int> propRows, propKinds;
    // Row 1 is the starting level and is never claimed.
    for (int level = 2; level <= 31; ++level) {
        const auto& row = Table_level::data()[level];
        SCOPED_TRACE(level);
        EXPECT_NE(row.reward_type, 1);  // no map rewards
        if (row.reward_type == 0) {
            propRows.push_back(level);
            propKinds.push_back(row.reward_id);
            EXPECT_EQ(row.reward_num, 0);
            EXPECT_FALSE(row.reward_msg.empty());
            EXPECT_FALSE(row.reward_msg_en.empty());
        } else {
            // ASSERT ends the test here because the checks below read the row as currency, where
            // reward_id 0 adds to gold and another id to diamonds.
            ASSERT_EQ(row.reward_type, 2);
            (row.reward_id == 0 ? gold : diamonds) += row.reward_num;
            // Currency captions read the amount in both languages and carry no description.
            EXPECT_EQ(row.reward_name, "X" + std::to_string(row.reward_num));
            EXPECT_EQ(row.reward_name_en, row.reward_name);
            EXPECT_EQ(row.reward_msg, "");
            EXPECT_EQ(row.reward_msg_en, "");
            EXPECT_EQ(row.reward_pic, row.reward_id == 0 ? "jingbi" : "zuanshi");
        }
    }
    EXPECT_EQ(gold, 21500);
    EXPECT_EQ(diamonds, 2950);
    // Props on levels 2 and 4 leave 28 currency rows behind the two totals.
    EXPECT_EQ(propRows, (std::vector<int>{2, 4}));
    EXPECT_EQ(propKinds, (std::vector<int>{4, 0}));  // ice bomb, shield

    EXPECT_EQ(Table_level::data()[3].reward_num, 500);
    EXPECT_EQ(Table_level::data()[3].reward_id, 0);
    EXPECT_EQ(Table_level::data()[5].reward_num, 50);
    EXPECT_EQ(Table_level::data()[9].reward_num, 100);
    EXPECT_EQ(Table_level::data()[9].reward_id, 1);
}

TEST(TableLevel, IconsAndNumeralsGroupTheStepsIntoSevenTiers) {
    const char* tiers[] = {"Black iron", "Bronze", "silver", "gold", "diamond", "legend"};
    const char* numerals[] = {"I", "II", "III", "IV", "V"};
    for (int level = 1; level <= 30; ++level) {
        const auto& row = Table_level::data()[level];
        // Five steps make a tier: level 12 gives 11 / 5 = 2, silver, and 11 % 5 = 1, numeral II.
        EXPECT_EQ(row.level_icon, tiers[(level - 1) / 5]) << level;
        EXPECT_EQ(row.level_num, numerals[(level - 1) % 5]) << level;
        // The name ends in the numeral's digit.
        EXPECT_EQ(row.level_name.back(), char('1' + (level - 1) % 5)) << level;
    }
    // Row 31 is the seventh tier and is checked apart, since 30 / 5 = 6 would index past the six
    // names.
    EXPECT_EQ(Table_level::data()[31].level_icon, "King");
    EXPECT_EQ(Table_level::data()[31].level_num, "");
    EXPECT_EQ("DuanWei/" + Table_level::data()[12].level_icon, "DuanWei/silver");
}
