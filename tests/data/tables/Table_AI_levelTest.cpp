/*
 * Checks the numbers in three tables: AI difficulty by level, the push of an impact by star level,
 * and the cost of refit upgrades. The AI rows are compared at the levels where the curve jumps or
 * falls back, then all of them are tested as ranges for a random draw. The refit test repeats the
 * scan by stored level that the cost operations use, since that scan depends on the order of the
 * rows and on the level column matching the key.
 */
#include <gtest/gtest.h>

#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_impact.h"
#include "data/tables/Table_refit_upgrade.h"

TEST(TableAiLevel, DifficultyRowsWhereTheCurveBreaks) {
    struct Case {
        int level;
        float chance, rotMin, rotMax, ratioMin, ratioMax;
    };
    const Case cases[] = {
        {1, 0, 100, 200, 20, 40},       // no attacks on a draw; slowest turning
        {4, 0, 200, 500, 20, 40},       // slower than levels 3 and 5
        {6, 30, 700, 1000, 30, 70},     // first level with an attack chance
        {14, 40, 800, 1000, 80, 110},   // falls back after level 13
        {25, 60, 1000, 1000, 100, 120}, // equal bounds: the draw is exactly 1000
        {31, 80, 1300, 1800, 100, 130},
    };
    for (const Case& c : cases) {
        const auto& row = Table_AI_level::data()[c.level];
        SCOPED_TRACE(c.level);
        EXPECT_EQ(row.impact_chance, c.chance);
        EXPECT_EQ(row.rotate_speed_min, c.rotMin);
        EXPECT_EQ(row.rotate_speed_max, c.rotMax);
        EXPECT_EQ(row.ratio_min, c.ratioMin);
        EXPECT_EQ(row.ratio_max, c.ratioMax);
    }
    // The neighbours of the odd rows: level 4 starts at 200 between two levels at 700, and level
    // 13 reaches 1300 before level 14 falls to 1000.
    EXPECT_EQ(Table_AI_level::data()[3].rotate_speed_min, 700);
    EXPECT_EQ(Table_AI_level::data()[5].rotate_speed_min, 700);
    EXPECT_EQ(Table_AI_level::data()[13].rotate_speed_max, 1300);
}

TEST(TableAiLevel, EveryRowIsAUsableDrawRange) {
    for (const auto& [level, row] : Table_AI_level::data()) {
        SCOPED_TRACE(level);
        // Rotation bounds may be equal, as in level 25 where both are 1000, but the ratio must
        // have a real width.
        EXPECT_LE(row.rotate_speed_min, row.rotate_speed_max);
        EXPECT_LT(row.ratio_min, row.ratio_max);
        EXPECT_GE(row.impact_chance, 0);
        EXPECT_LE(row.impact_chance, 100);
    }
    // Reachable car levels 1 to 5 give 20 to 40 percent, 6 to 10 give 30 to 70.
    for (int level = 1; level <= 10; ++level) {
        const auto& row = Table_AI_level::data()[level];
        EXPECT_EQ(row.ratio_min, level <= 5 ? 20 : 30) << level;
        EXPECT_EQ(row.ratio_max, level <= 5 ? 40 : 70) << level;
    }
}

TEST(TableImpact, PushGrowsByFivePerStarLevelUpToSix) {
    // Level 0 already pushes with 5, and level 6 gives 5 * 7 = 35.
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(Table_impact::data()[level].impact, 5 * (level + 1)) << level;
    EXPECT_THROW(Table_impact::data()[7], TableKeyError);
}

TEST(TableRefitUpgrade, ScanByStoredLevelFindsItsCostAndNothingFromFifteen) {
    // The cost operations take the first row, in key order, whose level column matches.
    auto costAt = [](int level) {
        for (const auto& [key, row] : Table_refit_upgrade::data())
            if (row.car_speed_level == level) return row.speed_cost;
        // 0 stands for no matching row. It cannot be mistaken for a cost, because the last loop of
        // this test requires costs above 0.
        return 0;
    };
    EXPECT_EQ(costAt(0), 500);
    EXPECT_EQ(costAt(3), 850);
    EXPECT_EQ(costAt(14), 6250);
    EXPECT_EQ(costAt(15), 0);
    for (const auto& [key, row] : Table_refit_upgrade::data()) {
        // With all three level columns equal to the key, a scan by any of them ends at the same
        // row.
        EXPECT_EQ(row.car_impact_level, key);
        EXPECT_EQ(row.car_resistance_level, key);
    }
    // Costs only climb.
    int previous = 0;
    for (const auto& [key, row] : Table_refit_upgrade::data()) {
        EXPECT_GT(row.speed_cost, previous) << key;
        previous = row.speed_cost;
    }
}
