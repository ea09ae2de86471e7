/*
 * Fills the difficulty rows in code on the first call of data() and returns that same table from
 * then on.
 */
#include "data/tables/Table_AI_level.h"

namespace {

TableMap<int, Table_AI_level::Data> Build() {
    TableMap<int, Table_AI_level::Data> t("Table_AI_level");
    auto add = [&t](int level, float chance, float rotMin, float rotMax, float ratioMin, float ratioMax) {
        // The level is both the key and a field of the row, so the two cannot differ.
        t.Add(level, Table_AI_level::Data{level, chance, rotMin, rotMax, ratioMin, ratioMax});
    };
    // The uneven turning speeds (rows 1, 4, 14 and 25) are the designers' values, kept as they are.
    add(1, 0, 100, 200, 20, 40);
    // With chance 0 no draw from 0 to 99 is below it, so these rows never lead to an attack.
    add(2, 0, 700, 1000, 20, 40);
    add(3, 0, 700, 1000, 20, 40);
    add(4, 0, 200, 500, 20, 40);
    add(5, 0, 700, 1000, 20, 40);
    // Chance 30 is met by the draws 0 to 29, which is 30 in 100.
    add(6, 30, 700, 1000, 30, 70);
    add(7, 30, 800, 1000, 30, 70);
    add(8, 30, 800, 1100, 30, 70);
    add(9, 30, 850, 1100, 30, 70);
    add(10, 30, 850, 1200, 30, 70);
    add(11, 40, 900, 1200, 80, 110);
    add(12, 40, 900, 1300, 80, 110);
    add(13, 40, 950, 1300, 80, 110);
    add(14, 40, 800, 1000, 80, 110);
    add(15, 40, 800, 1100, 80, 110);
    add(16, 50, 850, 1100, 90, 110);
    add(17, 50, 850, 1200, 90, 110);
    add(18, 50, 900, 1200, 90, 110);
    add(19, 50, 900, 1300, 90, 110);
    add(20, 50, 950, 1300, 90, 110);
    add(21, 60, 950, 1400, 100, 120);
    add(22, 60, 1000, 1400, 100, 120);
    add(23, 60, 1000, 1500, 100, 120);
    add(24, 60, 1000, 1500, 100, 120);
    add(25, 60, 1000, 1000, 100, 120);
    add(26, 70, 1100, 1600, 100, 120);
    add(27, 70, 1100, 1600, 100, 120);
    add(28, 70, 1200, 1700, 100, 120);
    add(29, 70, 1200, 1700, 100, 120);
    add(30, 70, 1300, 1800, 100, 120);
    // The last row. Asking for level 32 with [] throws TableKeyError, while Find returns null, so
    // callers must keep the level within 1 to 31.
    add(31, 80, 1300, 1800, 100, 130);
    return t;
}

}  // namespace

const TableMap<int, Table_AI_level::Data>& Table_AI_level::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}
