/*
 * Builds the daily task rows on first use and returns the same table afterwards.
 */
#include "data/tables/Table_task.h"

namespace {

TableMap<int, Table_task::Data> Build() {
    TableMap<int, Table_task::Data> t("Table_task");
    // Takes the key from the row itself, so key and task_id cannot drift apart.
    auto add = [&t](Table_task::Data d) { t.Add(d.task_id, std::move(d)); };
    add({0, "完成1局游戏", "Finish a game", 1, 0, 1000});
    add({1, "获得1次冠军", "Win a championship", 1, 1, 10});
    add({2, "撞飞10辆汽车", "Hit 10 cars", 10, 1, 10});
    add({3, "撞毁50个物体", "Hit 50 obstacle", 50, 1, 10});
    add({4, "观看3次广告", "Watch 3 ads", 3, 1, 10});
    return t;
}

}  // namespace

const TableMap<int, Table_task::Data>& Table_task::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}
