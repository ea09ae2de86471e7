/*
 * Holds the skill titles in three language forms, built once on the first call of data().
 */
#include "data/tables/Table_carskill_text.h"

const TableMap<std::string, Table_carskill_text::Data>& Table_carskill_text::data() {
    static const TableMap<std::string, Data> table = [] {
        TableMap<std::string, Data> t("Table_carskill_text");
        t.Add("2", Data{"2", "导弹额外发射数量", "導彈額外發射數量", "Additional missile launches"});
        // Car 3 has skill type 4 in Table_car, yet its title is under "3"; "4" gives the title of
        // car 4.
        t.Add("3", Data{"3", "防御增强", "防禦增強", "Defense enhancement"});
        t.Add("4", Data{"4", "护盾额外持续时间", "護盾額外持續時間", "Shield extra duration"});
        t.Add("6", Data{"6", "冰冻弹额外持续时间", "冰凍彈額外持續時間", "Frozen bomb extra duration"});
        t.Add("9", Data{"9", "攻击增强", "攻擊增強", "Attack enhancement"});
        return t;
    }();
    return table;
}
