#pragma once
// Push that a car gives a destructible obstacle, by the car's star level in the match (0 to 6).
#include "data/tables/TableMap.h"

class Table_impact {
public:
    struct Data {
        int level = 0;
        int impact = 0;
    };

    static const TableMap<int, Data>& data();

    Table_impact() = delete;
};
