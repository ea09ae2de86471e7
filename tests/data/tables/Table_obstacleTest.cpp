/*
 * Checks the obstacle debris table both as raw rows and through the lookup that turns an obstacle
 * name into a block count and a colour. The raw pass bounds the data; the lookups then fix how
 * repeated, near-miss and unknown names resolve.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/tables/Table_obstacle.h"

using engine::Color;

TEST(TableObstacle, SeventyThreeRowsOfValidDebris) {
    const auto& rows = Table_obstacle::data();
    EXPECT_EQ(rows.Count(), 73);
    // The set drops repeats, so 73 rows with four names used twice leave 69.
    std::set<std::string> names;
    for (const auto& [id, row] : rows) {
        SCOPED_TRACE(id);
        EXPECT_EQ(row.obstacle_color.size(), 6u);
        EXPECT_TRUE(Color::Parse(row.obstacle_color).has_value()) << row.obstacle_color;
        EXPECT_GE(row.obstacle_number, 2);
        EXPECT_LE(row.obstacle_number, 20);
        names.insert(row.obstacle_name);
    }
    // Four names are used twice: tree, props, RedBarrierMetal and gold.
    EXPECT_EQ(names.size(), 69u);
}

TEST(TableObstacle, RepeatedNamesTakeTheLaterRow) {
    struct Case {
        const char* name;
        uint32_t rgb;
        int count;
    };
    const Case cases[] = {
        {"tree", 0x6f8338, 6},
        {"props", 0xfb911f, 5},
        {"RedBarrierMetal", 0xDF7477, 5},
        {"gold", 0xffdc37, 5},
    };
    for (const Case& c : cases) {
        ObstacleDebris d = FindObstacleDebris(c.name);
        EXPECT_EQ(d.count, c.count) << c.name;
        EXPECT_EQ(d.color, Color::Hex(c.rgb)) << c.name;
    }
}

TEST(TableObstacle, NamesMatchExactlyOrGiveNoBlocks) {
    EXPECT_EQ(FindObstacleDebris("Gear wheel").count, 12);
    // These names differ by one character yet carry 12, 2 and 8 blocks, so a prefix match could
    // return the wrong row.
    EXPECT_EQ(FindObstacleDebris("Gear wheels").count, 2);
    EXPECT_EQ(FindObstacleDebris("Gear wheel6").count, 8);
    EXPECT_EQ(FindObstacleDebris("Umbrella and Chairs").count, 5);
    for (const char* unknown : {"Tree", "tree ", "Gear", "", "Robots2"}) {
        ObstacleDebris d = FindObstacleDebris(unknown);
        // A miss is reported as zero blocks in black, not as an exception.
        EXPECT_EQ(d.count, 0) << '"' << unknown << '"';
        EXPECT_EQ(d.color, Color::black());
    }
}

TEST(TableObstacle, HexDigitsOfEitherCaseGiveTheSameColour) {
    EXPECT_EQ(FindObstacleDebris("WhiteBarrierTires").color, Color::white());
    EXPECT_EQ(FindObstacleDebris("WhiteBarrierMetal").color, Color::white());
    ObstacleDebris lower = FindObstacleDebris("Hotels");  // "ffe323"
    // A channel is its byte over 255: e3 is 227 / 255 and 23 is 35 / 255. Alpha is 1 although the
    // six digits carry none.
    EXPECT_EQ(lower.color, Color(1.0f, 0xe3 / 255.0f, 0x23 / 255.0f, 1));
    EXPECT_EQ(lower.color.a, 1.0f);
}
