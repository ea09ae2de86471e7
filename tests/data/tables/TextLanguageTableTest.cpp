/*
 * Checks the interface and car text tables: which ids exist and in what order, which language
 * column a lookup shows, and what happens when an id is missing. Lookups come in two forms, a
 * keyed one that throws TableKeyError and a Try form that returns false and leaves the output
 * alone. The car tables follow the same language and lookup rules, with string keys for the car
 * numbers. Several texts are fragments that calling code joins with numbers, so their spacing,
 * markup and punctuation are pinned byte by byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/Table_carmsg_text.h"
#include "data/tables/Table_carname_text.h"
#include "data/tables/Table_carskill_text.h"
#include "data/tables/Table_text_language.h"

namespace {

// Every interface text id in the order the table keeps them; written out by hand so that a lost,
// added or moved row shows up.
std::vector<std::string> ExpectedIds() {
    std::vector<std::string> ids;
    // Appends prefix plus number for first to last inclusive, leaving out skip. A skip of -1
    // leaves out nothing, as no range starts below 0. With twoDigits, 4 becomes "04" while 17
    // stays as it is.
    auto family = [&ids](const char* prefix, int first, int last, int skip, bool twoDigits) {
        for (int i = first; i <= last; ++i) {
            if (i == skip) continue;
            std::string n = std::to_string(i);
            if (twoDigits && n.size() < 2) n = "0" + n;
            ids.push_back(prefix + n);
        }
    };
    // Number 4 is a gap in this family, so it adds 16 ids, not 17. The lookup test for missing ids
    // relies on the same gap.
    family("main_", 1, 17, 4, true);
    family("gameMsg_", 1, 10, -1, true);
    family("common_", 1, 14, -1, true);
    family("offline_", 1, 2, -1, true);
    family("setting_", 1, 9, -1, true);
    family("guidance_", 0, 20, -1, true);
    family("level_", 1, 10, -1, true);
    family("tooltip_", 1, 6, -1, true);
    family("box_", 1, 15, -1, true);
    // Number 11 is the other gap, which leaves 25 ids here.
    family("carlist_", 1, 26, 11, true);
    family("task_", 1, 18, -1, true);
    family("reward_", 1, 10, -1, true);
    family("upgrade_", 1, 4, -1, true);
    ids.push_back("killself");
    // These last two families are not padded: the first id is "skillGuide1", not "skillGuide01".
    family("skillGuide", 1, 4, -1, false);
    family("other", 1, 25, -1, false);
    return ids;
}

TEST(TextLanguageTable, HoldsEveryIdInOrderUnderItsOwnKey) {
    const auto& table = Table_text_language::data();
    const std::vector<std::string> expected = ExpectedIds();
    // Both sizes have to match before the loop, because expected is indexed once per table row.
    // The count is checked by hand too, so an error in the list above does not pass as a change in
    // the table.
    ASSERT_EQ(expected.size(), 190u);
    ASSERT_EQ(table.Count(), 190);
    size_t i = 0;
    for (const auto& [key, row] : table) {
        EXPECT_EQ(key, expected[i]) << "row " << i;
        // The row repeats its own key in text_id, and the two must agree.
        EXPECT_EQ(row.text_id, key);
        EXPECT_FALSE(row.text_cn.empty()) << key;
        EXPECT_FALSE(row.text_cnt.empty()) << key;
        EXPECT_FALSE(row.text_en.empty()) << key;
        EXPECT_TRUE(table.ContainsKey(key));
        ++i;
    }
}

TEST(TextLanguageTable, LanguageZeroShowsSimplifiedChineseAnyOtherEnglish) {
    struct Case { int language; const char* expected; };
    // Only 0 selects Chinese. Negative and out-of-range values fall to English instead of failing.
    for (const Case& c : {Case{0, "金币不足"}, Case{1, "Insufficient gold coins"}, Case{2, "Insufficient gold coins"},
                          Case{-1, "Insufficient gold coins"}, Case{99, "Insufficient gold coins"}}) {
        EXPECT_EQ(Table_text_language::GetUIWord("carlist_12", c.language), c.expected) << c.language;
        std::string out;
        ASSERT_TRUE(Table_text_language::TryGetUIWord("carlist_12", c.language, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TextLanguageTable, TraditionalColumnIsNeverChosen) {
    for (const auto& [key, row] : Table_text_language::data()) {
        for (int language : {0, 1, 2, 3}) {
            const std::string shown = Table_text_language::GetUIWord(key, language);
            // The expected value comes from the row itself, so this covers the whole table without
            // listing the texts again.
            EXPECT_EQ(shown, language == 0 ? row.text_cn : row.text_en) << key;
        }
    }
    // A row whose Traditional text differs, so that picking it would show.
    const auto& row = Table_text_language::data()["carlist_12"];
    EXPECT_EQ(row.text_cnt, "金幣不足");
    EXPECT_NE(Table_text_language::GetUIWord("carlist_12", 0), row.text_cnt);
}

TEST(TextLanguageTable, MissingIdThrowsOnKeyedLookupAndIsAbsentOnTryLookup) {
    // The first two ids are the gaps inside their families, "other26" is one past the end of its
    // family, and "MAIN_01" shows that case matters.
    for (const char* id : {"main_04", "carlist_11", "other26", "", "MAIN_01"}) {
        EXPECT_THROW(Table_text_language::GetUIWord(id, 0), TableKeyError) << id;
        EXPECT_THROW(Table_text_language::data()[id], TableKeyError) << id;
        // The sentinel shows that a failed lookup does not clear or overwrite the caller's string;
        // the row below is checked the same way.
        std::string out = "kept";
        EXPECT_FALSE(Table_text_language::TryGetUIWord(id, 1, out)) << id;
        EXPECT_EQ(out, "kept");
        Table_text_language::Data row{"x", "x", "x", "x"};
        EXPECT_FALSE(Table_text_language::data().TryGetValue(id, row));
        EXPECT_EQ(row.text_id, "x");
    }
    // The loop above has already shown that this id throws, so the catch block is reached. The
    // exception names both the key and the table.
    try {
        Table_text_language::GetUIWord("main_04", 0);
    } catch (const TableKeyError& e) {
        EXPECT_EQ(e.key(), "main_04");
        EXPECT_EQ(e.table(), "Table_text_language");
    }
}

TEST(TextLanguageTable, TextsThatCarryMarkupBreaksOrSpacing) {
    const auto& t = Table_text_language::data();
    const std::string fullWidthColon = "\xEF\xBC\x9A";  // U+FF1A
    for (const std::string* s : {&t["gameMsg_01"].text_cn, &t["gameMsg_01"].text_cnt, &t["gameMsg_01"].text_en}) {
        // size() - 3 is unsigned and would wrap on a shorter text, so the length is asserted
        // first. Three is the byte length of the full-width colon in UTF-8.
        ASSERT_GE(s->size(), 3u);
        EXPECT_EQ(s->substr(s->size() - 3), fullWidthColon);
    }
    const std::string colonNbsp = ":\xC2\xA0";  // ASCII colon, then U+00A0
    for (const char* id : {"guidance_00", "guidance_01", "guidance_02", "guidance_03"}) {
        // The no-break space follows the colon directly in both Chinese columns, while the English
        // text has none. An ordinary space looks the same on screen but has different bytes.
        EXPECT_NE(t[id].text_cn.find(colonNbsp), std::string::npos) << id;
        EXPECT_NE(t[id].text_cnt.find(colonNbsp), std::string::npos) << id;
        EXPECT_EQ(t[id].text_en.find("\xC2\xA0"), std::string::npos) << id;
    }
    for (const char* id : {"other5", "other6"}) {
        for (const std::string* s : {&t[id].text_cn, &t[id].text_cnt}) {
            // Three bytes are needed: the two trailing spaces and the character before them, which
            // is read below.
            ASSERT_GE(s->size(), 3u);
            EXPECT_EQ(s->substr(s->size() - 2), "  ") << id;
            EXPECT_NE((*s)[s->size() - 3], ' ') << id;  // exactly two
        }
    }
    // The colour tag is part of the stored text, quotes included, so the whole string is compared.
    EXPECT_EQ(t["gameMsg_08"].text_cn, "松手即可<color=\"#FF6154\">释放道具技能</color>");
    EXPECT_NE(t["tooltip_01"].text_en.find("<color=\"#FFCD36\">upgrade vehicles</color>"), std::string::npos);
    for (const char* id : {"tooltip_01", "tooltip_02"})
        for (int language : {0, 1})
            EXPECT_NE(Table_text_language::GetUIWord(id, language).find('_'), std::string::npos) << id;
    EXPECT_EQ(t["other14"].text_cn, t["other18"].text_cn);
    EXPECT_EQ(t["other14"].text_en, "Click 'Start Game' to begin your gaming journey!");
    EXPECT_NE(t["reward_10"].text_en, t["tooltip_06"].text_en);
}

TEST(TextLanguageTable, FragmentsJoinWithNumbersIntoReadableText) {
    auto en = [](const char* id) { return Table_text_language::GetUIWord(id, 1); };
    auto cn = [](const char* id) { return Table_text_language::GetUIWord(id, 0); };
    // The join adds no spaces, so the English fragments have to carry their own: "Do you spend "
    // ends in one and " gold coins to unlock" begins with one. Trimming either would run the words
    // into the number.
    EXPECT_EQ(en("carlist_16") + "500" + en("carlist_17"), "Do you spend 500 gold coins to unlock");
    EXPECT_EQ(cn("carlist_16") + "500" + cn("carlist_17"), "是否花500金币解锁");
    // The opening fragment is shared by both currencies; only the closing one changes.
    EXPECT_EQ(en("carlist_16") + "100" + en("carlist_18"), "Do you spend 100 diamonds to unlock");
    EXPECT_EQ(en("other1") + "30" + en("other2"), "You need to collect 30 crown to unlock.");
    EXPECT_EQ(cn("other1") + "30" + cn("other2"), "需要收集。30皇冠才能解锁");
    EXPECT_EQ("04:07" + en("main_09"), "04:07 after disappear");
    EXPECT_EQ("04:07" + cn("main_10"), "04:07后宝箱消失");
    // Here the fragments are the bare units "m" and "s", with no spacing at all.
    EXPECT_EQ("5" + en("box_06") + "30" + en("box_15"), "5m30s");
    EXPECT_EQ("Bob" + en("killself"), "Bob committed suicide");
    EXPECT_EQ(en("carlist_23") + "15" + en("carlist_24"), "It still need 15 fragments upgrade");
    EXPECT_EQ(cn("box_09") + "3", "今日剩余领取次数：3");
}

// One expected row: the key and the two texts that GetText can show. The Traditional text is left
// out because the language number does not select it.
struct CarTextCase {
    const char* key;
    const char* name_cn;
    const char* name_en;
};

TEST(CarTextTables, NamesForAllTenCarsByLanguage) {
    const CarTextCase cases[] = {{"0", "皮卡", "pick-up truck"}, {"1", "小货车", "Van"}, {"2", "坦克", "Tank"},
                                 {"3", "小丑鸭", "Clown duck"},  {"4", "龙龟", "Dragon turtle"},
                                 {"5", "马桶车", "Toilet car"},  {"6", "阿努比斯", "Anubis"},
                                 {"7", "汉堡车", "Hamburger"},   {"8", "影驰", "Shadow gallop"},
                                 {"9", "龙牙", "Longya"}};
    // cases is indexed in step with the table, so ten rows are required before the loop starts.
    ASSERT_EQ(Table_carname_text::data().Count(), 10);
    int i = 0;
    for (const auto& [key, row] : Table_carname_text::data()) {
        EXPECT_EQ(key, cases[i].key);
        EXPECT_EQ(row.text_id, key);
        EXPECT_EQ(Table_carname_text::GetText(key, 0), cases[i].name_cn);
        EXPECT_EQ(Table_carname_text::GetText(key, 1), cases[i].name_en);
        // 7 stands for an arbitrary non-zero language and gives English.
        EXPECT_EQ(Table_carname_text::GetText(key, 7), cases[i].name_en);
        ++i;
    }
    EXPECT_EQ(Table_carname_text::data()["3"].text_cnt, "小丑鴨");
    EXPECT_THROW(Table_carname_text::GetText("10", 0), TableKeyError);
}

TEST(CarTextTables, DescriptionsAndSkillTitlesOnlyForSkilledCars) {
    const std::vector<std::string> skilled = {"2", "3", "4", "6", "9"};
    std::vector<std::string> msg, skill;
    for (const auto& [key, row] : Table_carmsg_text::data()) msg.push_back(key);
    for (const auto& [key, row] : Table_carskill_text::data()) skill.push_back(key);
    // Comparing vectors checks the order as well as the keys, and both tables must cover the same
    // five cars.
    EXPECT_EQ(msg, skilled);
    EXPECT_EQ(skill, skilled);
    // The remaining five cars have no row in either table, so a caller that may meet them needs
    // the Try form; GetText throws.
    for (const char* plain : {"0", "1", "5", "7", "8"}) {
        std::string out = "as it was";
        EXPECT_FALSE(Table_carmsg_text::TryGetText(plain, 0, out));
        EXPECT_FALSE(Table_carskill_text::TryGetText(plain, 1, out));
        EXPECT_EQ(out, "as it was");
        EXPECT_THROW(Table_carmsg_text::GetText(plain, 0), TableKeyError);
    }
    std::string out;
    ASSERT_TRUE(Table_carmsg_text::TryGetText("2", 1, out));
    EXPECT_NE(out.find("shells"), std::string::npos);
    ASSERT_TRUE(Table_carskill_text::TryGetText("6", 0, out));
    EXPECT_EQ(out, "冰冻弹额外持续时间");
    EXPECT_EQ(Table_carskill_text::GetText("9", 2), "Attack enhancement");
    // Six bytes are two characters, as these take three bytes each in UTF-8.
    EXPECT_EQ(Table_carmsg_text::data()["4"].text_cnt.substr(0, 6), "龍龜");
}

}  // namespace
