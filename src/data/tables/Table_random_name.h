#pragma once
// Display names of the computer-driven opponents: an English block, then a Chinese block.
#include <string>

#include "data/tables/TableMap.h"

class Table_random_name {
public:
    struct Data {
        int name_id;
        std::string language;  // "en" or "cn"; the key range is what decides
        std::string content;
    };

    // Keys run without a gap: kFirstKey + r for r in [0, kEnglishCount) English, [kEnglishCount, kCount) Chinese.
    static constexpr int kFirstKey = 100001;
    static constexpr int kEnglishCount = 535;
    static constexpr int kCount = 2293;

    static const TableMap<int, Data>& data();
    // A row's name read straight from the rows, without building the table (null outside it).
    static const char* Content(int key);
};
