/*
 * Builds the level rows, each with its rank name, icon, required exp and reward, once on the first
 * call of data(). Two helpers feed the table: add takes a whole row, and money fills in the parts
 * that currency rewards have in common before passing on to add. Rows are keyed from 1 to 31, so
 * there is no row 0.
 */
#include "data/tables/Table_level.h"

namespace {

TableMap<int, Table_level::Data> Build() {
    TableMap<int, Table_level::Data> t("Table_level");
    auto add = [&t](int level, const char* name, int exp, const char* icon, const char* num, int rewardId,
                    int rewardType, const char* rewardName, const char* rewardNameEn, const char* msg,
                    const char* msgEn, int rewardNum, const char* pic) {
        t.Add(level, Table_level::Data{level, name, exp, icon, num, rewardId, rewardType, rewardName, rewardNameEn, msg,
                                       msgEn, rewardNum, pic});
    };
    // Currency rewards: the caption is the amount in both languages and there is no description.
    auto money = [&add](int level, const char* name, int exp, const char* icon, const char* num, int currency,
                        const char* caption, int amount) {
        // Reward type 2 marks currency, and the currency number goes in as the reward id. It also
        // picks the picture: 0 gives "jingbi", any other number "zuanshi".
        add(level, name, exp, icon, num, currency, 2, caption, caption, "", "", amount, currency == 0 ? "jingbi" : "zuanshi");
    };

    // Prop rows use reward type 0 and go straight to add, since they need their own name,
    // description and picture. Their amount is 0.
    add(1, "黑铁1", 0, "Black iron", "I", 1, 0, "道具：导弹", "Prop: Missile", "向前射出一个击飞敌人的导弹",
        "Shoot a missile forward to fly the enemy", 0, "skt");
    add(2, "黑铁2", 15, "Black iron", "II", 4, 0, "道具：冰冻弹", "Prop: ice bomb", "向前射出一个冻结敌人的冰冻炮弹",
        "Fire a frozen shell forward to freeze the enemy", 0, "Frozen");
    // The caption and the amount are separate arguments, so a changed reward must be edited in
    // both: "X500" and 500.
    money(3, "黑铁3", 15, "Black iron", "III", 0, "X500", 500);
    // Reward id 0 is the shield here but a currency in row 3, so the id can only be read together
    // with the reward type.
    add(4, "黑铁4", 20, "Black iron", "IV", 0, 0, "道具：护盾", "Prop: shield", "抵挡一切攻击的能量盾牌",
        "Energy shield for all attacks", 0, "HuDun");
    money(5, "黑铁5", 20, "Black iron", "V", 1, "X50", 50);
    // From row 1 to row 30 each rank spans five rows. Row 17 shows it: (17 - 1) / 5 is 3 with
    // remainder 1, the fourth rank's second step, gold II.
    money(6, "青铜1", 40, "Bronze", "I", 1, "X200", 200);
    money(7, "青铜2", 40, "Bronze", "II", 0, "X1000", 1000);
    money(8, "青铜3", 50, "Bronze", "III", 1, "X200", 200);
    money(9, "青铜4", 50, "Bronze", "IV", 1, "X100", 100);
    money(10, "青铜5", 60, "Bronze", "V", 1, "X200", 200);
    money(11, "白银1", 60, "silver", "I", 1, "X200", 200);
    money(12, "白银2", 70, "silver", "II", 0, "X2000", 2000);
    money(13, "白银3", 70, "silver", "III", 1, "X200", 200);
    money(14, "白银4", 80, "silver", "IV", 0, "X2000", 2000);
    money(15, "白银5", 80, "silver", "V", 1, "X200", 200);
    // The exp column is not a running total: it stays at 100 from this row to the last.
    money(16, "黄金1", 100, "gold", "I", 0, "X2000", 2000);
    money(17, "黄金2", 100, "gold", "II", 1, "X200", 200);
    money(18, "黄金3", 100, "gold", "III", 0, "X2000", 2000);
    money(19, "黄金4", 100, "gold", "IV", 1, "X200", 200);
    money(20, "黄金5", 100, "gold", "V", 0, "X2000", 2000);
    money(21, "钻石1", 100, "diamond", "I", 1, "X200", 200);
    money(22, "钻石2", 100, "diamond", "II", 0, "X2000", 2000);
    money(23, "钻石3", 100, "diamond", "III", 1, "X200", 200);
    money(24, "钻石4", 100, "diamond", "IV", 0, "X2000", 2000);
    money(25, "钻石5", 100, "diamond", "V", 1, "X200", 200);
    money(26, "传奇1", 100, "legend", "I", 0, "X2000", 2000);
    money(27, "传奇2", 100, "legend", "II", 1, "X200", 200);
    money(28, "传奇3", 100, "legend", "III", 0, "X2000", 2000);
    money(29, "传奇4", 100, "legend", "IV", 1, "X200", 200);
    money(30, "传奇5", 100, "legend", "V", 0, "X2000", 2000);
    // The top rank has a single step, so its numeral is empty and a screen has to cope with no
    // text there.
    money(31, "王者", 100, "King", "", 1, "X200", 200);
    return t;
}

}  // namespace

const TableMap<int, Table_level::Data>& Table_level::data() {
    // Callers share this one table by reference, so pointers from Find stay valid for the rest of
    // the run.
    static const TableMap<int, Data> table = Build();
    return table;
}
