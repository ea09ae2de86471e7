// The contract every design table keeps: keys equal the first column, rows in the order added,
// missing keys throw the typed error, presence tests and try-lookups never throw.
#include <gtest/gtest.h>

#include <vector>

#include "data/tables/Table_AI_level.h"
#include "data/tables/Table_achievement.h"
#include "data/tables/Table_car.h"
#include "data/tables/Table_impact.h"
#include "data/tables/Table_level.h"
#include "data/tables/Table_obstacle.h"
#include "data/tables/Table_refit_upgrade.h"
#include "data/tables/Table_task.h"

namespace {

// Keys first..last in ascending order, each row's first column equal to its key, and the
// neighbours just outside the range missing.
template <class Row, class FirstColumn>
void ExpectKeys(const TableMap<int, Row>& table, int first, int last, FirstColumn firstColumn) {
    SCOPED_TRACE(table.name());
    EXPECT_EQ(table.Count(), last - first + 1);
    int expected = first;
    for (const auto& [key, row] : table) {
        EXPECT_EQ(key, expected);
        EXPECT_EQ(firstColumn(row), key);
        EXPECT_TRUE(table.ContainsKey(key));
        ++expected;
    }
    EXPECT_EQ(expected, last + 1);
    for (int outside : {first - 1, last + 1}) {
        EXPECT_FALSE(table.ContainsKey(outside));
        EXPECT_EQ(table.Find(outside), nullptr);
        EXPECT_THROW(table[outside], TableKeyError);
        EXPECT_THROW(table.at(outside), TableKeyError);
    }
}

}  // namespace

TEST(DesignTables, KeysRunWithoutGapsInInsertionOrderAndEqualTheFirstColumn) {
    ExpectKeys(Table_car::data(), 0, 9, [](const auto& r) { return r.car_id; });
    ExpectKeys(Table_level::data(), 1, 31, [](const auto& r) { return r.level; });
    ExpectKeys(Table_AI_level::data(), 1, 31, [](const auto& r) { return r.level; });
    ExpectKeys(Table_impact::data(), 0, 6, [](const auto& r) { return r.level; });
    ExpectKeys(Table_refit_upgrade::data(), 0, 14, [](const auto& r) { return r.car_speed_level; });
    ExpectKeys(Table_task::data(), 0, 4, [](const auto& r) { return r.task_id; });
    ExpectKeys(Table_achievement::data(), 0, 5, [](const auto& r) { return r.ach_id; });
    ExpectKeys(Table_obstacle::data(), 1, 73, [](const auto& r) { return r.obstacle_ID; });
}

TEST(DesignTables, MissingKeyErrorNamesTableAndKey) {
    try {
        (void)Table_car::data()[10];
        FAIL() << "no error for a missing car";
    } catch (const TableKeyError& e) {
        EXPECT_EQ(e.table(), "Table_car");
        EXPECT_EQ(e.key(), "10");
    }
    try {
        (void)Table_level::data()[32];
        FAIL() << "no error for a missing level";
    } catch (const TableKeyError& e) {
        EXPECT_EQ(e.table(), "Table_level");
        EXPECT_EQ(e.key(), "32");
    }
}

TEST(DesignTables, TryGetValueCopiesPresentRowsAndLeavesOutputAloneOtherwise) {
    Table_task::Data row;
    ASSERT_TRUE(Table_task::data().TryGetValue(3, row));
    EXPECT_EQ(row.task_msg_en, "Hit 50 obstacle");  // singular, as the designers wrote it

    Table_task::Data untouched{99, "x", "y", 1, 2, 3};
    EXPECT_FALSE(Table_task::data().TryGetValue(5, untouched));
    EXPECT_EQ(untouched.task_id, 99);
}
