#pragma once
// The ten cars' names, keyed by car number as text ("0" to "9").
#include <string>

#include "data/tables/TableMap.h"
#include "data/tables/Table_text_language.h"

class Table_carname_text {
public:
    using Data = LanguageTextRow;

    static const TableMap<std::string, Data>& data();

    // The text for a car number in a language; TableKeyError when the table has no such key.
    static std::string GetText(const std::string& text_id, int language) { return TextOf(data(), text_id, language); }
    // The text for a car number in a language; false, with out untouched, when the key is missing.
    static bool TryGetText(const std::string& text_id, int language, std::string& out) {
        return TryTextOf(data(), text_id, language, out);
    }
};
