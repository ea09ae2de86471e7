/*
 * Holds the daily numbers of the task and achievement tables to fixed targets and payouts, and
 * checks that achievement texts can take a stage's target. Tasks have one target and one reward,
 * while achievements have three stages held in parallel arrays, so a stage index picks both the
 * target and the amount.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/tables/Table_achievement.h"
#include "data/tables/Table_task.h"

namespace {

// The achievement text as the task panel builds it: the stage's target in place of the "|".
std::string StageText(const std::string& pattern, int target) {
    // The pattern has to contain a bar. Without one, find returns npos, and npos + 1 wraps to 0,
    // which would put the whole pattern on both sides of the number. With "Finish | games" and 30
    // the result is "Finish 30 games".
    auto bar = pattern.find('|');
    return pattern.substr(0, bar) + std::to_string(target) + pattern.substr(bar + 1);
}

}  // namespace

TEST(TableTask, FiveTasksWithTheirTargetsAndRewards) {
    const auto& tasks = Table_task::data();
    ASSERT_EQ(tasks.Count(), 5);
    // Five rows without an id 5, together with the lookups of 0 to 4 below, mean the ids run from
    // 0 without a gap.
    EXPECT_FALSE(tasks.ContainsKey(5));
    struct Case {
        int id, target, currency, amount;
    };
    const Case cases[] = {{0, 1, 0, 1000}, {1, 1, 1, 10}, {2, 10, 1, 10}, {3, 50, 1, 10}, {4, 3, 1, 10}};
    for (const Case& c : cases) {
        const auto& row = tasks[c.id];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(row.task_number, c.target);
        EXPECT_EQ(row.task_money_type, c.currency);
        EXPECT_EQ(row.task_money_number, c.amount);
        EXPECT_FALSE(row.task_msg_cn.empty());
        EXPECT_FALSE(row.task_msg_en.empty());
    }
}

TEST(TableAchievement, SixAchievementsOfThreeRisingStages) {
    const auto& achievements = Table_achievement::data();
    ASSERT_EQ(achievements.Count(), 6);
    EXPECT_FALSE(achievements.ContainsKey(6));
    const std::vector<std::vector<int>> targets = {{30, 50, 100}, {10, 20, 30}, {50, 100, 200},
                                                   {200, 500, 1000}, {10, 30, 50}, {3, 5, 10}};
    int totalDiamonds = 0;
    for (const auto& [id, row] : achievements) {
        SCOPED_TRACE(id);
        // The row id is the index into targets, so ids have to stay within 0 to 5.
        EXPECT_EQ(row.ach_number, targets[id]);
        // Ends the test before the sum below indexes three amounts.
        ASSERT_EQ(row.ach_money_number.size(), 3u);
        EXPECT_EQ(row.ach_money_type, 1);
        int paid = row.ach_money_number[0] + row.ach_money_number[1] + row.ach_money_number[2];
        EXPECT_EQ(paid, 170);
        totalDiamonds += paid;
        // Exactly one place for the target in each language.
        EXPECT_EQ(std::count(row.ach_msg_cn.begin(), row.ach_msg_cn.end(), '|'), 1);
        EXPECT_EQ(std::count(row.ach_msg_en.begin(), row.ach_msg_en.end(), '|'), 1);
    }
    // Six achievements at 170 each come to 1020.
    EXPECT_EQ(totalDiamonds, 1020);
}

TEST(TableAchievement, StageTargetsFillTheTextsPlaceholder) {
    const auto& finish = Table_achievement::data()[0];
    EXPECT_EQ(StageText(finish.ach_msg_en, finish.ach_number[0]), "Finish 30 games");
    EXPECT_EQ(StageText(finish.ach_msg_cn, finish.ach_number[0]), "完成30局游戏");
    const auto& ads = Table_achievement::data()[4];
    // Stage index 1 of row 4 is the middle of 10, 30 and 50.
    EXPECT_EQ(StageText(ads.ach_msg_en, ads.ach_number[1]), "Watch 30 ads");
    const auto& cars = Table_achievement::data()[5];
    EXPECT_EQ(StageText(cars.ach_msg_en, cars.ach_number[2]), "Get 10 new cars");
}
