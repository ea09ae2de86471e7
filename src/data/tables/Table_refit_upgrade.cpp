/*
 * Builds fifteen rows, keyed 0 to 14, on first use and shares them afterwards.
 */
#include "data/tables/Table_refit_upgrade.h"

namespace {

TableMap<int, Table_refit_upgrade::Data> Build() {
    TableMap<int, Table_refit_upgrade::Data> t("Table_refit_upgrade");
    const int costs[] = {500, 600, 700, 850, 1000, 1200, 1450, 1700, 2050, 2500, 3050, 3700, 4450, 5300, 6250};
    // The bound must match the number of costs; level 4 gives {4, 4, 4, 1000}.
    for (int level = 0; level < 15; ++level) t.Add(level, Table_refit_upgrade::Data{level, level, level, costs[level]});
    return t;
}

}  // namespace

const TableMap<int, Table_refit_upgrade::Data>& Table_refit_upgrade::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}
