#pragma once
// The titles of the cars' skills, keyed by car number as text (not by skill kind).
#include <string>

#include "data/tables/TableMap.h"
#include "data/tables/Table_text_language.h"

class Table_carskill_text : public LanguageTextTable<Table_carskill_text> {
public:
    static const TableMap<std::string, Data>& data();
};
