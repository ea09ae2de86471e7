#pragma once
// The interface texts by text id: Simplified Chinese, Traditional Chinese (carried, never shown) and English.
#include <string>

#include "data/tables/TableMap.h"

// The column a language value shows: 0 Simplified Chinese, any other value English.
inline const std::string& TextForLanguage(const std::string& text_cn, const std::string& text_en, int language) {
    return language == 0 ? text_cn : text_en;
}

class Table_text_language {
public:
    struct Data {
        std::string text_id;
        std::string text_cn;
        std::string text_cnt;
        std::string text_en;
    };

    // Built once, on first use; rows in table order.
    static const TableMap<std::string, Data>& data();

    // The text of an id in a language; TableKeyError when the table has no such id.
    static std::string GetUIWord(const std::string& text_id, int language);
    // The text of an id in a language; false, with out untouched, when the table has no such id.
    static bool TryGetUIWord(const std::string& text_id, int language, std::string& out);
};
