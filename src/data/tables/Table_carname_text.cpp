/*
 * Holds the car names in simplified Chinese, traditional Chinese and English, built once on the
 * first call of data().
 */
#include "data/tables/Table_carname_text.h"

const TableMap<std::string, Table_carname_text::Data>& Table_carname_text::data() {
    static const TableMap<std::string, Data> table = [] {
        TableMap<std::string, Data> t("Table_carname_text");
        // Keys compare as exact text, so car 3 is found under "3" but not under "03".
        t.Add("0", Data{"0", "皮卡", "皮卡", "pick-up truck"});
        t.Add("1", Data{"1", "小货车", "小貨車", "Van"});
        t.Add("2", Data{"2", "坦克", "坦克", "Tank"});
        t.Add("3", Data{"3", "小丑鸭", "小丑鴨", "Clown duck"});
        t.Add("4", Data{"4", "龙龟", "龍龜", "Dragon turtle"});
        t.Add("5", Data{"5", "马桶车", "馬桶車", "Toilet car"});
        t.Add("6", Data{"6", "阿努比斯", "阿努比斯", "Anubis"});
        t.Add("7", Data{"7", "汉堡车", "漢堡車", "Hamburger"});
        t.Add("8", Data{"8", "影驰", "影馳", "Shadow gallop"});
        t.Add("9", Data{"9", "龙牙", "龍牙", "Longya"});
        return t;
    }();
    return table;
}
