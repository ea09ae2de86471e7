#pragma once
// The six achievements, three stages each. "|" in a text marks where the stage's target goes.
#include <string>
#include <vector>

#include "data/tables/TableMap.h"

class Table_achievement {
public:
    struct Data {
        int ach_id = 0;
        std::string ach_msg_cn;
        std::string ach_msg_en;
        std::vector<int> ach_number;  // targets of stages 0, 1, 2
        int ach_money_type = 0;
        std::vector<int> ach_money_number;  // rewards of stages 0, 1, 2
    };

    static const TableMap<int, Data>& data();

    Table_achievement() = delete;
};
