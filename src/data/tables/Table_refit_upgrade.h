#pragma once
// Gold cost of each stat level of the older refit scheme; one cost column serves all three stats.
#include "data/tables/TableMap.h"

class Table_refit_upgrade {
public:
    struct Data {
        int car_speed_level = 0;
        int car_impact_level = 0;
        int car_resistance_level = 0;
        int speed_cost = 0;
    };

    static const TableMap<int, Data>& data();

    Table_refit_upgrade() = delete;
};
