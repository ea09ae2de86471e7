#pragma once
// The 31 steps shared by the player level and every car's division: crowns per step, division
// name and icon, and the one-time reward of the player-level ladder.
#include <string>

#include "data/tables/TableMap.h"

class Table_level {
public:
    struct Data {
        int level = 0;
        std::string level_name;
        int exp = 0;  // crowns from the step below to this one; 0 for step 1
        std::string level_icon;  // sprite "DuanWei/" + this
        std::string level_num;   // "I" to "V"; empty for the top step
        int reward_id = 0;
        int reward_type = 0;  // 0 prop kind, 1 map, 2 gold or diamonds
        std::string reward_name;
        std::string reward_name_en;
        std::string reward_msg;
        std::string reward_msg_en;
        int reward_num = 0;
        std::string reward_pic;
    };

    static const TableMap<int, Data>& data();

    Table_level() = delete;
};
