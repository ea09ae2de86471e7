/*
 * Builds the car rows once and works out skill bonuses from them. The add helper in Build fills
 * the columns that the cars share and takes the differing ones as arguments, and data() keeps the
 * finished table for the whole run. CarSkillBonus works on a row the caller has already looked up,
 * so it never touches the table itself.
 */
#include "data/tables/Table_car.h"

#include <algorithm>
#include <cmath>

namespace {

TableMap<int, Table_car::Data> Build() {
    TableMap<int, Table_car::Data> t("Table_car");
    // Columns that every car shares are filled here; the call passes only what differs.
    auto add = [&t](int id, const char* name, std::vector<int> skinPrices, float speedUp, float impactUp,
                    float resistanceInit, float resistanceUp, int skillType, const char* msg, const char* skillMsg,
                    std::optional<std::vector<float>> skillUp) {
        Table_car::Data d;
        d.car_id = id;
        d.car_name = name;
        d.car_money_type = 0;
        d.car_money_number = 0;
        // Pairs by index with the skin prices: for standardSkins, skin 2 costs 4500 gold and skin
        // 3 costs 200 diamonds.
        d.carSkin_moneyType_list = {0, 0, 0, 1, 1};
        d.carSkin_moneyNum_list = std::move(skinPrices);
        d.car_max_lv = 10;
        // Read at the current level together with car_lv_money_number: going from 1 to 2 takes 15
        // fragments and 1000 gold, from 9 to 10 takes 100 and 10000. Index 9 is the last one
        // needed for a top level of 10.
        d.car_lv_exp = {0, 15, 20, 30, 40, 50, 60, 70, 85, 100};
        d.car_lv_money_type = 0;
        d.car_lv_money_number = {0, 1000, 1500, 2000, 3000, 4000, 6000, 8000, 9000, 10000};
        d.car_quality_init = 100;
        d.car_speed_init = 10;
        d.car_speed_up = speedUp;
        d.car_impact_init = 1;
        d.car_impact_up = impactUp;
        d.car_resistance_init = resistanceInit;
        d.car_resistance_up = resistanceUp;
        d.car_skill_up_type = skillType;
        d.car_msg = msg;
        d.car_skill_msg = skillMsg;
        d.car_skill_up = std::move(skillUp);
        // Passing car_id beside the moved row is fine, because moving an int leaves its value in
        // place.
        t.Add(d.car_id, std::move(d));
    };
    const std::vector<int> standardSkins = {0, 2000, 4500, 200, 350};
    const std::nullopt_t none = std::nullopt;

    add(0, "皮卡", {0, 1000, 3000, 100, 200}, 0.025f, 0.1f, 1, 0.1f, 0, "", "", none);
    add(1, "小货车", {0, 1500, 4000, 150, 300}, 0.025f, 0.1f, 1, 0.1f, 0, "", "", none);
    // Extra missiles arrive at levels 1, 3, 6 and 9, so the bonus is 2 at level 5 and 4 at level
    // 10.
    add(2, "坦克", standardSkins, 0.025f, 0.1f, 1.5f, 0.1f, 2,
        "在坦克的火炮之下，很少有其他车辆能够幸免，炮塔可以使得坦克发射更多数量的导弹", "导弹额外发射数量",
        std::vector<float>{1, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    add(3, "小丑鸭", standardSkins, 0.025f, 0.1f, 2, 0.2f, 4, "小丑鸭的羽毛会削减其他车辆的攻击，拥有更强的防御",
        "防御增强", std::vector<float>{0.1f, 0, 0.1f, 0, 0, 0.1f, 0, 0, 0.1f, 0});
    add(4, "龙龟", standardSkins, 0.025f, 0.1f, 2, 0.1f, 5,
        "龙龟坚实的护甲让其肆无忌惮的撞向其他车辆，并且拥有更长的护盾时间", "护盾额外持续时间",
        std::vector<float>{3, 0, 3, 0, 0, 3, 0, 0, 3, 0});
    add(5, "马桶车", standardSkins, 0.025f, 0.1f, 1, 0.1f, 0, "", "", none);
    add(6, "阿努比斯", standardSkins, 0.025f, 0.2f, 1, 0.1f, 7, "阿努比斯发射的冰冻弹会持续更长的时间",
        "冰冻弹额外持续时间", std::vector<float>{1, 0, 1, 0, 0, 0.5f, 0, 0, 0.5f, 0});
    add(7, "汉堡车", standardSkins, 0.025f, 0.1f, 1, 0.1f, 0, "", "", none);
    add(8, "影驰", standardSkins, 0.5f, 0.1f, 1, 0.1f, 0, "", "", none);
    add(9, "龙牙", standardSkins, 0.5f, 0.2f, 1, 0.1f, 9, "龙牙总是能轻易撞飞其他车辆，强大的撞击力使得其他车辆望风而逃",
        "攻击增强", std::vector<float>{0.1f, 0, 0.1f, 0, 0, 0.1f, 0, 0, 0.1f, 0});
    return t;
}

}  // namespace

const TableMap<int, Table_car::Data>& Table_car::data() {
    static const TableMap<int, Data> table = Build();
    return table;
}

float CarSkillBonus(const Table_car::Data& row, int level) {
    // Either sign of having no skill ends the sum here, before the optional list is dereferenced.
    if (row.car_skill_up_type == 0 || !row.car_skill_up) return 0;
    const std::vector<float>& up = *row.car_skill_up;
    // Level 0 or below sums nothing, and level 12 sums the ten entries there are.
    int n = std::clamp(level, 0, int(up.size()));
    float sum = 0;
    // Type 2 drops the fraction of each entry before adding, so two entries of 0.5 would give 0,
    // not 1. Other types keep fractions: car 6 at level 6 gets 1 + 1 + 0.5 = 2.5.
    for (int i = 0; i < n; ++i) sum += row.car_skill_up_type == 2 ? std::trunc(up[i]) : up[i];
    return sum;
}
