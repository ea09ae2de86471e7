/*
 * Fills the debris table row by row and answers lookups by scene-object name. The rows are keyed
 * by number while callers know just a name, so FindObstacleDebris walks the whole table and
 * compares names instead of using the key. Both functions work on the one table that data() builds
 * on first use and keeps until the program ends. Colours stay as text in the rows and are parsed
 * at each lookup.
 */
#include "data/tables/Table_obstacle.h"

namespace {

// Each number appears twice, as the key and as obstacle_ID, and the two must agree. The braces
// fill Data by position: id, name, colour, block count. A new row goes at the end with the next
// number unless it is meant to be overridden, since row order decides between rows of the same
// name.
TableMap<int, Table_obstacle::Data> Build() {
    TableMap<int, Table_obstacle::Data> t("Table_obstacle");
    // A lookup of "tree" meets this row first with 7 blocks, then row 50 replaces both count and
    // colour, so the result is 6 blocks of 6f8338.
    t.Add(1, Table_obstacle::Data{1, "tree", "4D9827", 7});
    t.Add(2, Table_obstacle::Data{2, "props", "FF4728", 5});
    t.Add(3, Table_obstacle::Data{3, "StadiumLights", "F4F3E2", 15});
    t.Add(4, Table_obstacle::Data{4, "WhiteBarrierTires", "FFFFFF", 6});
    t.Add(5, Table_obstacle::Data{5, "RedBarrierTires", "D86354", 6});
    t.Add(6, Table_obstacle::Data{6, "RedBogey", "63605F", 4});
    t.Add(7, Table_obstacle::Data{7, "DirtPile", "8E6A54", 3});
    t.Add(8, Table_obstacle::Data{8, "Cone", "EA803F", 2});
    t.Add(9, Table_obstacle::Data{9, "TirePile", "1B1A1A", 9});
    t.Add(10, Table_obstacle::Data{10, "FuelCart", "EFF0E8", 5});
    t.Add(11, Table_obstacle::Data{11, "BlackBarrierTires", "1D1D1B", 4});
    t.Add(12, Table_obstacle::Data{12, "SignChecker", "547AC1", 4});
    t.Add(13, Table_obstacle::Data{13, "ToolCart", "32363D", 3});
    t.Add(14, Table_obstacle::Data{14, "Fence", "9DE5E6", 6});
    t.Add(15, Table_obstacle::Data{15, "TrolleyFilled", "777881", 3});
    t.Add(16, Table_obstacle::Data{16, "FlagString", "F6F053", 12});
    t.Add(17, Table_obstacle::Data{17, "ArchRed", "F6491B", 15});
    t.Add(18, Table_obstacle::Data{18, "RedBarrierMetal", "AB464B", 5});
    t.Add(19, Table_obstacle::Data{19, "WhiteBarrierMetal", "FFFFFF", 4});
    t.Add(20, Table_obstacle::Data{20, "WhiteBarrierPlastic", "EBE6F0", 5});
    // Same name as row 18 and the same 5 blocks, so the later row changes just the colour, from
    // AB464B to DF7477.
    t.Add(21, Table_obstacle::Data{21, "RedBarrierMetal", "DF7477", 5});
    // From here on the hex digits are lower case, so the colour parser has to accept both cases.
    t.Add(22, Table_obstacle::Data{22, "gamehouse", "d6d2d1", 13});
    t.Add(23, Table_obstacle::Data{23, "ChristmasTree", "c2f428", 8});
    t.Add(24, Table_obstacle::Data{24, "gold", "ffca1b", 3});
    t.Add(25, Table_obstacle::Data{25, "Bookshop", "31bb75", 10});
    // Overrides row 2: "props" breaks into 5 blocks either way, but in fb911f.
    t.Add(26, Table_obstacle::Data{26, "props", "fb911f", 5});
    t.Add(27, Table_obstacle::Data{27, "gift house", "3eeef9", 12});
    t.Add(28, Table_obstacle::Data{28, "Clumb", "66bd47", 3});
    t.Add(29, Table_obstacle::Data{29, "Hotel", "ed546d", 16});
    t.Add(30, Table_obstacle::Data{30, "Hotels", "ffe323", 16});
    t.Add(31, Table_obstacle::Data{31, "Umbrella", "2185eb", 5});
    t.Add(32, Table_obstacle::Data{32, "Street lamp", "fcfbe5", 3});
    t.Add(33, Table_obstacle::Data{33, "Sound system", "1a1a1b", 16});
    t.Add(34, Table_obstacle::Data{34, "Microphones", "d4da26", 18});
    t.Add(35, Table_obstacle::Data{35, "Coffee House", "0cb885", 18});
    t.Add(36, Table_obstacle::Data{36, "table", "8df6f2", 3});
    t.Add(37, Table_obstacle::Data{37, "Umbrella and Chairs", "fa4f90", 5});
    t.Add(38, Table_obstacle::Data{38, "Photo studio", "222424", 14});
    t.Add(39, Table_obstacle::Data{39, "ChristmasCandy", "ffdc36", 12});
    t.Add(40, Table_obstacle::Data{40, "ChristmasCandyblue", "73f9fb", 12});
    t.Add(41, Table_obstacle::Data{41, "ChristmasCandyred", "ce4c1f", 12});
    t.Add(42, Table_obstacle::Data{42, "PresentBoxColor", "fb739a", 8});
    t.Add(43, Table_obstacle::Data{43, "heart", "d43535", 9});
    t.Add(44, Table_obstacle::Data{44, "Poker", "fbfbe6", 5});
    t.Add(45, Table_obstacle::Data{45, "BadPumpkin", "ff9a16", 15});
    t.Add(46, Table_obstacle::Data{46, "hat", "181d2b", 5});
    t.Add(47, Table_obstacle::Data{47, "lovely", "fcfcee", 3});
    t.Add(48, Table_obstacle::Data{48, "rock", "b7a063", 6});
    t.Add(49, Table_obstacle::Data{49, "PresentBoxPattern", "b7da2d", 8});
    t.Add(50, Table_obstacle::Data{50, "tree", "6f8338", 6});
    // Overrides row 24: "gold" gives 5 blocks of ffdc37, not 3 of ffca1b.
    t.Add(51, Table_obstacle::Data{51, "gold", "ffdc37", 5});
    t.Add(52, Table_obstacle::Data{52, "baoxiang", "36b9ef", 10});
    t.Add(53, Table_obstacle::Data{53, "Pumpkins", "ff9a16", 15});
    t.Add(54, Table_obstacle::Data{54, "Robots", "f1982e", 20});
    t.Add(55, Table_obstacle::Data{55, "Gear wheel", "ed7e1c", 12});
    t.Add(56, Table_obstacle::Data{56, "Parts", "3cd5df", 10});
    t.Add(57, Table_obstacle::Data{57, "Switch", "ffec49", 5});
    t.Add(58, Table_obstacle::Data{58, "Gear wheel6", "1c5ad9", 8});
    t.Add(59, Table_obstacle::Data{59, "Gear wheels", "eba43e", 2});
    t.Add(60, Table_obstacle::Data{60, "Parts11", "2869d4", 12});
    t.Add(61, Table_obstacle::Data{61, "Gear wheels8", "fdff46", 2});
    t.Add(62, Table_obstacle::Data{62, "Gear wheel7", "9d3d44", 10});
    t.Add(63, Table_obstacle::Data{63, "Robotst", "bf322b", 20});
    t.Add(64, Table_obstacle::Data{64, "Parts1", "2869d4", 2});
    t.Add(65, Table_obstacle::Data{65, "Gear wheel33", "8a983f", 8});
    t.Add(66, Table_obstacle::Data{66, "Gear wheels56", "58650e", 2});
    t.Add(67, Table_obstacle::Data{67, "Switchs", "f8a006", 5});
    t.Add(68, Table_obstacle::Data{68, "guandao", "13150f", 7});
    t.Add(69, Table_obstacle::Data{69, "robotsg", "6f8508", 20});
    t.Add(70, Table_obstacle::Data{70, "Parts8", "bdda38", 12});
    t.Add(71, Table_obstacle::Data{71, "Robotsgg", "c75d0f", 20});
    t.Add(72, Table_obstacle::Data{72, "Energy", "5deef3", 4});
    // Differs from row 54, "Robots", by case alone. The comparison is exact, so both rows stay
    // reachable, each with its own colour.
    t.Add(73, Table_obstacle::Data{73, "robots", "fef28c", 20});
    return t;
}

}  // namespace

const TableMap<int, Table_obstacle::Data>& Table_obstacle::data() {
    // A function-local static is built once, by the first caller, even when several threads arrive
    // together. The returned reference stays valid for later calls.
    static const TableMap<int, Data> table = Build();
    return table;
}

ObstacleDebris FindObstacleDebris(std::string_view name) {
    ObstacleDebris out;
    for (const auto& [id, row] : Table_obstacle::data()) {
        // There is no early exit after a match: stopping at the first one would bring back the
        // overridden rows, such as row 1 for "tree".
        if (row.obstacle_name != name) continue;
        out.count = row.obstacle_number;
        // A colour that does not parse falls back to black while the count from the row is kept,
        // so the object still breaks into blocks.
        out.color = engine::Color::Parse(row.obstacle_color).value_or(engine::Color::black());
    }
    return out;
}
