#pragma once
// Computer-opponent difficulty by the upgrade level of the player's current car.
#include "data/tables/TableMap.h"

class Table_AI_level {
public:
    struct Data {
        int level = 0;
        float impact_chance = 0;     // percent; attack when a 0..99 draw is below it
        float rotate_speed_min = 0;  // degrees per second
        float rotate_speed_max = 0;
        float ratio_min = 0;  // percent of the player's car's stats
        float ratio_max = 0;
    };

    static const TableMap<int, Data>& data();

    Table_AI_level() = delete;
};
