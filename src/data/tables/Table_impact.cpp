/*
 * Builds the push values by star level once and shares them.
 */
#include "data/tables/Table_impact.h"

namespace {

TableMap<int, Table_impact::Data> Build() {
    TableMap<int, Table_impact::Data> t("Table_impact");
    const int impacts[] = {5, 10, 15, 20, 25, 30, 35};
    // The bound must match the array's length. Level 3 gives 20.
    for (int level = 0; level < 7; ++level) t.Add(level, Table_impact::Data{level, impacts[level]});
    return t;
}

}  // namespace

const TableMap<int, Table_impact::Data>& Table_impact::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}
