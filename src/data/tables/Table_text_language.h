#pragma once
// The interface texts by text id: Simplified Chinese, Traditional Chinese (carried, never shown) and English.
#include <string>

#include "data/tables/TableMap.h"

// The column a language value shows: 0 Simplified Chinese, any other value English.
inline const std::string& TextForLanguage(const std::string& text_cn, const std::string& text_en, int language) {
    return language == 0 ? text_cn : text_en;
}

// A row of every text table: the id, Simplified Chinese, Traditional Chinese, English.
struct LanguageTextRow {
    std::string text_id;
    std::string text_cn;
    std::string text_cnt;
    std::string text_en;
};

// The text of an id in a language; TableKeyError when the table has no such id.
inline std::string TextOf(const TableMap<std::string, LanguageTextRow>& table, const std::string& id, int language) {
    const LanguageTextRow& row = table[id];
    return TextForLanguage(row.text_cn, row.text_en, language);
}
// The text of an id in a language; false, with out untouched, when the table has no such id.
inline bool TryTextOf(const TableMap<std::string, LanguageTextRow>& table, const std::string& id, int language, std::string& out) {
    const LanguageTextRow* row = table.Find(id);
    if (!row) return false;
    out = TextForLanguage(row->text_cn, row->text_en, language);
    return true;
}

// The lookups of a text table keyed by text: T supplies data().
template <class T>
class LanguageTextTable {
public:
    using Data = LanguageTextRow;
    // The text for a key in a language; TableKeyError when the table has no such key.
    static std::string GetText(const std::string& text_id, int language) { return TextOf(T::data(), text_id, language); }
    // The text for a key in a language; false, with out untouched, when the key is missing.
    static bool TryGetText(const std::string& text_id, int language, std::string& out) {
        return TryTextOf(T::data(), text_id, language, out);
    }
};

class Table_text_language {
public:
    using Data = LanguageTextRow;

    // Built once, on first use; rows in table order.
    static const TableMap<std::string, Data>& data();

    // The text of an id in a language; TableKeyError when the table has no such id.
    static std::string GetUIWord(const std::string& text_id, int language) { return TextOf(data(), text_id, language); }
    // The text of an id in a language; false, with out untouched, when the table has no such id.
    static bool TryGetUIWord(const std::string& text_id, int language, std::string& out) {
        return TryTextOf(data(), text_id, language, out);
    }
};
