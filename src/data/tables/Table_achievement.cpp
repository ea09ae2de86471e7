/*
 * Builds the achievement rows once, on the first call of data(), and shares them by reference.
 */
#include "data/tables/Table_achievement.h"

namespace {

TableMap<int, Table_achievement::Data> Build() {
    TableMap<int, Table_achievement::Data> t("Table_achievement");
    // Every achievement pays diamonds, 20, 50 and 100 over its stages.
    auto add = [&t](int id, const char* cn, const char* en, std::vector<int> targets) {
        // Targets and rewards pair by index, so each list of targets needs three entries to match
        // the three rewards.
        t.Add(id, Table_achievement::Data{id, cn, en, std::move(targets), 1, {20, 50, 100}});
    };
    // At stage 1 the target is 50, so the English text becomes "Finish 50 games" and the reward is
    // 50.
    add(0, "完成|局游戏", "Finish | games", {30, 50, 100});
    add(1, "获得|次冠军", "Win | championships", {10, 20, 30});
    add(2, "撞飞|辆汽车", "Hit | cars", {50, 100, 200});
    add(3, "撞毁|个物体", "Hit | obstacles", {200, 500, 1000});
    add(4, "观看|次广告", "Watch | ads", {10, 30, 50});
    add(5, "获得|辆汽车", "Get | new cars", {3, 5, 10});
    return t;
}

}  // namespace

const TableMap<int, Table_achievement::Data>& Table_achievement::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}
