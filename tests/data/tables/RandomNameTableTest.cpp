/*
 * Checks the table of random player names: its keys, its two language blocks and the shape of the
 * names. Keys run from 100001 to 102293, the first 535 rows being English and the other 1758
 * Chinese. The Chinese test decodes each name with CodePoints, because lengths are counted in
 * characters and not in bytes. The expected counts are tied together by these totals, so adding or
 * removing a name means changing several of them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/Table_random_name.h"

namespace {

// Code points of a UTF-8 text; an empty result marks a malformed sequence.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The leading bits give the number of bytes that follow: 0 for ASCII, 1 for 110, 2 for
        // 1110, 3 for 11110. A continuation byte or a higher value cannot start a character and
        // gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The negative case is tested first, so the cast never sees -1. Inside the loop s is not
        // empty, so size() - 1 cannot wrap. A three-byte character at 0 needs size 3: 0 + 2 > 2 is
        // false, but with size 2 it is 2 > 1 and the text is refused.
        if (extra < 0 || i + static_cast<size_t>(extra) > s.size() - 1) return {};
        // The mask keeps the payload bits of the first byte, and each later byte adds six. For 丶,
        // stored as E4 B8 B6, the first gives 4, then 4 << 6 | 0x38 is 0x138, and 0x138 << 6 |
        // 0x36 is 0x4E36.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return {};
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
// The mark lies inside the IsHan range, so a name that contains it can still count as all Han.
constexpr char32_t kDot = 0x4E36;  // 丶

TEST(RandomNameTable, KeysRunWithoutGapInTwoLanguageBlocks) {
    const auto& table = Table_random_name::data();
    ASSERT_EQ(table.Count(), Table_random_name::kCount);
    int expected = Table_random_name::kFirstKey;
    for (const auto& [key, row] : table) {
        EXPECT_EQ(key, expected);
        EXPECT_EQ(row.name_id, key);
        // Offsets 0 to 534 are English: key 100535 gives 534, and 100536 gives 535 and starts the
        // Chinese block.
        const bool english = key - Table_random_name::kFirstKey < Table_random_name::kEnglishCount;
        EXPECT_EQ(row.language, english ? "en" : "cn") << key;
        const char* direct = Table_random_name::Content(key);
        // The null check has to stop the test here, because the next line compares a std::string
        // with this pointer.
        ASSERT_NE(direct, nullptr) << key;
        EXPECT_EQ(row.content, direct) << key;
        ++expected;
    }
    EXPECT_EQ(expected - 1, 102293);
    EXPECT_EQ(Table_random_name::Content(Table_random_name::kFirstKey - 1), nullptr);
    EXPECT_EQ(Table_random_name::Content(Table_random_name::kFirstKey + Table_random_name::kCount), nullptr);
    // The draw's extremes: r = 0 and 534 English, r = 535 and 2292 Chinese.
    EXPECT_EQ(table[100001].language, "en");
    EXPECT_EQ(table[100535].language, "en");
    EXPECT_EQ(table[100536].language, "cn");
    EXPECT_EQ(table[102293].language, "cn");
    for (int missing : {100000, 102294, 0, -1}) {
        EXPECT_FALSE(table.ContainsKey(missing));
        EXPECT_EQ(table.Find(missing), nullptr);
        EXPECT_THROW(table[missing], TableKeyError);
    }
}

TEST(RandomNameTable, EnglishNamesHaveTheStatedShapeAndLengths) {
    std::map<size_t, int> lengths;
    for (const auto& [key, row] : Table_random_name::data()) {
        if (row.language != "en") continue;
        const std::string& s = row.content;
        ASSERT_FALSE(s.empty()) << key;
        EXPECT_TRUE(s[0] >= 'A' && s[0] <= 'Z') << s;
        for (size_t i = 1; i < s.size(); ++i) EXPECT_TRUE(IsLower(static_cast<unsigned char>(s[i]))) << s;
        ++lengths[s.size()];
    }
    // The four counts add up to 535, the size of the English block.
    EXPECT_EQ(lengths, (std::map<size_t, int>{{2, 2}, {3, 52}, {4, 181}, {5, 300}}));
}

TEST(RandomNameTable, ChineseNamesHaveTheStatedLengthsAffixesAndMarks) {
    std::map<size_t, int> lengths;
    std::map<std::string, int> affixes;
    int hanOnly = 0, withDot = 0;
    for (const auto& [key, row] : Table_random_name::data()) {
        if (row.language != "cn") continue;
        const std::vector<char32_t> cps = CodePoints(row.content);
        ASSERT_FALSE(cps.empty()) << key;
        ++lengths[cps.size()];
        int dots = 0;
        bool allHan = true;
        std::string latin;
        size_t latinEnd = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            EXPECT_LE(cps[i], 0xFFFFu) << key;  // one UTF-16 unit per character
            if (cps[i] == kDot) ++dots;
            if (!IsHan(cps[i])) allHan = false;
            // latinEnd is the index just after the last Latin letter. For "mm" at 0 and 1 it
            // becomes 1, which matches i = 1, and then 2; a letter further on would find latin
            // filled and latinEnd different from its index.
            if (IsLower(cps[i]) || (cps[i] >= 'A' && cps[i] <= 'Z')) {
                EXPECT_TRUE(latin.empty() || latinEnd == i) << row.content << ": one Latin run only";
                latin += static_cast<char>(cps[i]);
                latinEnd = i + 1;
            }
        }
        EXPECT_LE(dots, 1) << row.content;
        withDot += dots;
        if (allHan) {
            ++hanOnly;
            continue;
        }
        ASSERT_FALSE(latin.empty()) << row.content << ": only Han characters and one Latin affix";
        if (latin == "mm") {
            // Guards the read below: when the affix ends the name, latinEnd equals the size and
            // there is no character to look at.
            ASSERT_LT(latinEnd, cps.size());
            EXPECT_EQ(cps[latinEnd], kDot) << row.content;
        } else {
            EXPECT_TRUE(latin == "Sama" || latin == "baby" || latin == "mio") << row.content;
        }
        ++affixes[latin];
        // Everything besides the affix is Han.
        for (char32_t c : cps) EXPECT_TRUE(IsHan(c) || c < 0x80) << row.content;
    }
    EXPECT_EQ(lengths, (std::map<size_t, int>{{3, 519}, {4, 482}, {5, 428}, {6, 329}}));
    // 1491 names of Han alone and 267 with an affix make 1758, which is also the sum of the four
    // length counts.
    EXPECT_EQ(hanOnly, 1491);
    int affixed = 0;
    for (const auto& [affix, n] : affixes) affixed += n;
    EXPECT_EQ(affixed, 267);
    EXPECT_EQ(affixes.size(), 4u);
    EXPECT_EQ(withDot, 61);
}

TEST(RandomNameTable, AllNamesAreDistinctAndNonEmpty) {
    std::set<std::string> seen;
    for (const auto& [key, row] : Table_random_name::data()) {
        EXPECT_FALSE(row.content.empty()) << key;
        EXPECT_TRUE(seen.insert(row.content).second) << "repeated name " << row.content;
    }
    EXPECT_EQ(seen.size(), 2293u);
}

TEST(RandomNameTable, TryLookupCopiesTheRowOut) {
    Table_random_name::Data row{0, "", ""};
    ASSERT_TRUE(Table_random_name::data().TryGetValue(100536, row));
    EXPECT_EQ(row.name_id, 100536);
    EXPECT_EQ(row.language, "cn");
    // Changing the copy must leave the table's own row as it was.
    row.content = "changed";
    EXPECT_NE(Table_random_name::data()[100536].content, "changed");
    // Filled with recognisable values beforehand, so that a failed lookup that wrote to its output
    // would show.
    Table_random_name::Data untouched{7, "x", "y"};
    EXPECT_FALSE(Table_random_name::data().TryGetValue(102294, untouched));
    EXPECT_EQ(untouched.name_id, 7);
}

}  // namespace
