/*
 * Checks the car table and the skill bonus computed from it. ClimbToMax adds up what raising a car
 * from level 1 to its maximum costs and gains, and every car must come to the same totals except
 * for speed. The remaining tests cover cars with and without a skill and CarSkillBonus, which adds
 * the entries of the skill list up to the given level. Lists are indexed differently: the upgrade
 * lists by the level being left, the skill list by level minus 1.
 */
#include <gtest/gtest.h>

#include "data/tables/Table_car.h"

namespace {

// What a full climb from level 1 to car_max_lv spends, stepping as the car screen does.
struct Climb {
    int fragments = 0;
    int cost = 0;
    float speedGain = 0;
    int steps = 0;
};

Climb ClimbToMax(const Table_car::Data& car) {
    Climb c;
    // Entry level pays for the step from that level to the next, so a maximum of 10 uses entries 1
    // to 9 and takes nine steps. at() throws if a list is too short for the maximum.
    for (int level = 1; level < car.car_max_lv; ++level) {
        c.fragments += car.car_lv_exp.at(level);
        c.cost += car.car_lv_money_number.at(level);
        c.speedGain += car.car_speed_up;
        ++c.steps;
    }
    return c;
}

}  // namespace

TEST(TableCar, EveryCarClimbsToLevelTenForFourHundredSeventyFragmentsAndGold44500) {
    for (const auto& [id, car] : Table_car::data()) {
        SCOPED_TRACE(id);
        // The sizes are asserted because the lines below index these lists directly, without a
        // bounds check.
        ASSERT_EQ(car.car_lv_exp.size(), 10u);
        ASSERT_EQ(car.car_lv_money_number.size(), 10u);
        ASSERT_EQ(car.carSkin_moneyType_list.size(), 5u);
        ASSERT_EQ(car.carSkin_moneyNum_list.size(), 5u);
        // Entry 0 would be the step into level 1, which nobody takes.
        EXPECT_EQ(car.car_lv_exp[0], 0);
        EXPECT_EQ(car.car_lv_money_number[0], 0);

        Climb c = ClimbToMax(car);
        EXPECT_EQ(car.car_max_lv, 10);
        EXPECT_EQ(c.steps, 9);
        EXPECT_EQ(c.fragments, 470);
        EXPECT_EQ(c.cost, 44500);
        EXPECT_EQ(car.car_lv_money_type, 0);  // gold
        // Nine steps of 0.5 for cars 8 and 9, and nine of 0.025 for the others. The tolerance
        // absorbs the rounding of repeated float additions.
        EXPECT_NEAR(c.speedGain, id >= 8 ? 4.5f : 0.225f, 1e-4f);

        // Skin 0 comes with the car.
        EXPECT_EQ(car.carSkin_moneyNum_list[0], 0);
    }
}

TEST(TableCar, CarsWithoutASkillHaveNoListAndNoTexts) {
    for (const auto& [id, car] : Table_car::data()) {
        SCOPED_TRACE(id);
        bool none = id == 0 || id == 1 || id == 5 || id == 7 || id == 8;
        // Comparing with none tests both directions: a listed car must lack the type, the list and
        // both texts, and any other car must have all four.
        EXPECT_EQ(car.car_skill_up_type == 0, none);
        EXPECT_EQ(!car.car_skill_up.has_value(), none);
        EXPECT_EQ(car.car_msg.empty(), none);
        EXPECT_EQ(car.car_skill_msg.empty(), none);
        if (car.car_skill_up) {
            EXPECT_EQ(car.car_skill_up->size(), 10u);
        }
        if (none) {
            EXPECT_EQ(CarSkillBonus(car, 10), 0.0f);
        }
    }
}

TEST(TableCar, SkillBonusRisesAtLevelsOneThreeSixAndNine) {
    struct Case {
        int car, type;
        float byLevel[10];  // levels 1 to 10
    };
    // The values are running totals. Car 4 gains 3 seconds at each of levels 1, 3, 6 and 9, so it
    // has 6 from level 3 on and 12 from level 9.
    const Case cases[] = {
        {2, 2, {1, 1, 2, 2, 2, 3, 3, 3, 4, 4}},                              // extra missiles
        {3, 4, {0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f}},  // resistance
        {4, 5, {3, 3, 6, 6, 6, 9, 9, 9, 12, 12}},                            // shield seconds
        {6, 7, {1, 1, 2, 2, 2, 2.5f, 2.5f, 2.5f, 3, 3}},                     // freeze seconds
        {9, 9, {0.1f, 0.1f, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f}},  // impact
    };
    for (const Case& c : cases) {
        const auto& car = Table_car::data()[c.car];
        EXPECT_EQ(car.car_skill_up_type, c.type) << "car " << c.car;
        for (int level = 1; level <= 10; ++level)
            EXPECT_NEAR(CarSkillBonus(car, level), c.byLevel[level - 1], 1e-5f) << "car " << c.car << " level " << level;
    }
    // Cars 3 and 9 carry the same list; only the type tells resistance from impact.
    EXPECT_EQ(*Table_car::data()[3].car_skill_up, *Table_car::data()[9].car_skill_up);
}

TEST(TableCar, SkillBonusStaysInsideTheListForLevelsOutOfRange) {
    const auto& tank = Table_car::data()[2];
    EXPECT_EQ(CarSkillBonus(tank, 0), 0.0f);
    EXPECT_EQ(CarSkillBonus(tank, -3), 0.0f);
    // Levels above 10 give the full sum of the ten entries, and levels below 1 add none.
    EXPECT_EQ(CarSkillBonus(tank, 11), 4.0f);
    EXPECT_EQ(CarSkillBonus(tank, 1000), 4.0f);
}

TEST(TableCar, MissileBonusCountsWholeEntriesOnly) {
    // A copy, so the changed list and type never reach the shared table.
    Table_car::Data row = Table_car::data()[2];
    // Each entry is cut to a whole number before it is added: 1 + 0 + 2 = 3, whereas cutting the
    // sum of 4.6 would give 4.
    row.car_skill_up = std::vector<float>{1.9f, 0.5f, 2.2f, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CarSkillBonus(row, 3), 3.0f);
    row.car_skill_up_type = 5;  // other skills keep fractions
    EXPECT_NEAR(CarSkillBonus(row, 3), 4.6f, 1e-5f);
}
