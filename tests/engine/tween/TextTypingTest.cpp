/*
 * Checks that typed text grows by visible characters and that every step is well-formed markup.
 * The first test records what Tween::ToText hands to its setter over time; the second calls Prefix
 * and VisibleLength directly on a table of odd inputs.
 */
#include <string>
#include <vector>

#include "engine/tween/TextTyping.h"
#include "engine/tween/Tween.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class TextTypingTest : public WorldTest {};

TEST_F(TextTypingTest, TypesChineseByCodePointKeepingColourTagsWhole) {
    const std::string text = "加载<color=#FF0000>中文</color>字";
    std::vector<std::string> shown;
    // Five visible characters in 0.5 s are one per 0.1 s, several frames each. The list below has
    // no repeats, so the setter must be called only when the text changes.
    Tween::ToText([&](const std::string& s) { shown.push_back(s); }, text, 0.5f)->SetEase(Ease::Linear);
    Seconds(0.6);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "",
                         "加",
                         "加载",
                         "加载<color=#FF0000>中</color>",
                         "加载<color=#FF0000>中文</color>",
                         "加载<color=#FF0000>中文</color>字",
                     }));
}

TEST_F(TextTypingTest, PrefixAndLengthOfMarkupAndOddText) {
    struct Case { std::string text; int count; std::string prefix; int length; };
    // The count and the length are in visible characters: 4 plain and 6 coloured make 10. A count
    // beyond the length gives the whole text.
    const Case cases[] = {
        {"松手即可<color=\"#FF6154\">释放道具技能</color>", 5, "松手即可<color=\"#FF6154\">释</color>", 10},
        {"松手即可<color=\"#FF6154\">释放道具技能</color>", 4, "松手即可", 10},
        {"<color=#FFFFFF>ab</color>", 9, "<color=#FFFFFF>ab</color>", 2},
        {"a<b>c", 2, "a<b>c", 2},              // a style tag is kept whole and not counted
        {"a<q>c", 2, "a<", 5},                 // not a tag: plain characters
        {"x</color>y", 2, "x<", 10},          // a stray closing tag is shown as typed
        {"<color=#00FF00>open", 2, "<color=#00FF00>op</color>", 4},
        {"\xE4\xB8", 1, "\xEF\xBF\xBD", 2},   // a cut sequence: each byte reads as one replacement character
        {"", 3, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextTyping::Prefix(c.text, c.count), c.prefix) << c.text;
        EXPECT_EQ(TextTyping::VisibleLength(c.text), c.length) << c.text;
    }
}

}  // namespace
