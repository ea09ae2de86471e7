#pragma once
// The ten garage cars: prices, upgrade costs, base stats and skill bonuses.
#include <optional>
#include <string>
#include <vector>

#include "data/tables/TableMap.h"

class Table_car {
public:
    struct Data {
        int car_id = 0;
        std::string car_name;
        int car_money_type = 0;  // 0 gold, anything else diamonds (same for every currency column)
        int car_money_number = 0;
        std::vector<int> carSkin_moneyType_list;  // 5 entries, one per skin
        std::vector<int> carSkin_moneyNum_list;   // 5 entries
        int car_max_lv = 0;
        std::vector<int> car_lv_exp;  // 10 entries; [L] = fragments for L -> L + 1, [0] unused
        int car_lv_money_type = 0;
        std::vector<int> car_lv_money_number;  // 10 entries; [L] = cost of L -> L + 1, [0] unused
        int car_quality_init = 0;
        float car_speed_init = 0;
        float car_speed_up = 0;
        float car_impact_init = 0;
        float car_impact_up = 0;
        float car_resistance_init = 0;
        float car_resistance_up = 0;
        int car_skill_up_type = 0;  // 0 none
        std::string car_msg;
        std::string car_skill_msg;
        // 10 entries, [i] = what level i + 1 adds; no list at all for cars without a skill.
        std::optional<std::vector<float>> car_skill_up;
    };

    static const TableMap<int, Data>& data();

    Table_car() = delete;
};

// Skill bonus of a car at upgrade level `level`: the sum of the first `level` entries of
// car_skill_up. The missile count (type 2) sums whole entries. A car without a skill list gets 0;
// the level is clamped to the list so an out-of-range level never reads past it.
float CarSkillBonus(const Table_car::Data& row, int level);
