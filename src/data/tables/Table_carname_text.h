#pragma once
// The ten cars' names, keyed by car number as text ("0" to "9").
#include <string>

#include "data/tables/TableMap.h"
#include "data/tables/Table_text_language.h"

class Table_carname_text : public LanguageTextTable<Table_carname_text> {
public:
    static const TableMap<std::string, Data>& data();
};
