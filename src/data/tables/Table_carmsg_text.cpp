/*
 * Holds the skill descriptions in simplified Chinese, traditional Chinese and English, built once
 * by a lambda that runs on the first call of data().
 */
#include "data/tables/Table_carmsg_text.h"

const TableMap<std::string, Table_carmsg_text::Data>& Table_carmsg_text::data() {
    static const TableMap<std::string, Data> table = [] {
        TableMap<std::string, Data> t("Table_carmsg_text");
        // The key is written twice, for the lookup and inside the row, and both must agree. Only
        // cars 2, 3, 4, 6 and 9 have rows; [] with "0" throws TableKeyError, so check with
        // ContainsKey or Find first.
        t.Add("2", Data{"2", "在坦克的火炮之下，很少有其他车辆能够幸免，炮塔可以使得坦克发射更多数量的炮弹", "在坦克的火炮之下，很少有其他車輛能夠倖免，炮塔可以使得坦克發射更多數量的炮彈", "Under the tank's artillery, few other vehicles are spared. The turret allows the tank to fire more shells"});
        t.Add("3", Data{"3", "小丑鸭的羽毛会削减其他车辆的攻击，拥有更强的防御", "小丑鴨的羽毛會削減其他車輛的攻擊，擁有更強的防禦", "The clown duck's feathers will reduce the attack of other vehicles and have stronger defense"});
        t.Add("4", Data{"4", "龙龟坚实的护甲让其肆无忌惮的撞向其他车辆，并拥有更长的护盾时间", "龍龜堅實的護甲讓其肆無忌憚的撞向其他車輛，並擁有更長的護盾時間", "The tortoise's solid armor allows it to crash into other vehicles without fear and has longer shield time"});
        t.Add("6", Data{"6", "阿努比斯发射的冰冻弹会持续更长的时间", "阿努比斯發射的冰凍彈會持續更長的時間", "Anubis's ice bombs will last longer"});
        t.Add("9", Data{"9", "龙牙总是能轻易撞飞其他车辆，强大的撞击力使得其他车辆望风而逃", "龍牙總是能輕易撞飛其他車輛，強大的撞擊力使得其他車輛望風而逃", "Dragon tooth can always easily hit other vehicles, strong impact force makes other vehicles flee"});
        return t;
    }();
    return table;
}
