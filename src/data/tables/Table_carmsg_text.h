#pragma once
// The descriptions of the cars that have a skill, keyed by car number as text.
#include <string>

#include "data/tables/TableMap.h"
#include "data/tables/Table_text_language.h"

class Table_carmsg_text : public LanguageTextTable<Table_carmsg_text> {
public:
    static const TableMap<std::string, Data>& data();
};
