#pragma once
// The five daily tasks: one target and one reward each. The id is also the task's counter number.
#include <string>

#include "data/tables/TableMap.h"

class Table_task {
public:
    struct Data {
        int task_id = 0;
        std::string task_msg_cn;
        std::string task_msg_en;
        int task_number = 0;  // target; the counter stops there
        int task_money_type = 0;
        int task_money_number = 0;
    };

    static const TableMap<int, Data>& data();

    Table_task() = delete;
};
