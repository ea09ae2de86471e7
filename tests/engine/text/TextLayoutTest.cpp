/*
 * Checks how TextLayout turns a UTF-8 string into one quad per printed character, and the markup,
 * UTF-8 and font lookup functions it is used with. Fixture tests lay text out through Lay or call
 * Build themselves when they need another size, rectangle or font, then read line numbers,
 * rectangles, colours and textures off the quads. Wrapping widths are multiples of advances
 * measured from the font that was found, so the expected breaks do not depend on fixed pixel
 * widths. Blanks keep their quad but have no texture, and several checks rely on that difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// Rebuilds a line from its quads, so a space at a break shows up in the result, while tags and
// line feeds, which have no quad, do not.
std::string Line(const TextLayout& l, int line) {
    std::string s;
    for (const GlyphQuad& g : l.glyphs)
        if (g.line == line) Utf8::Append(s, g.codePoint);
    return s;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "no CJK font found: install fonts-wqy-microhei";
    }
    // The size is set to 20 whatever the caller passes, to agree with the advances the tests
    // measure at 20; other style fields are kept.
    TextLayout Lay(const std::string& text, float width, TextStyle style = {}) {
        style.size = 20;
        return TextLayout::Build(font.get(), text, Rect(0, 0, width, 200), style);
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsLatinAtSpacesAndCjkPerCharacter) {
    // A wide letter serves as the unit: eight of them must hold the 12 characters up to the second
    // space but not all 17.
    int word = font->GetGlyph('w', 20).advance;
    // "hello world" fits, " again" does not: the break comes after the space.
    TextLayout a = Lay("hello world again", float(word * 8));
    ASSERT_EQ(a.lineCount, 2);
    EXPECT_EQ(Line(a, 0), "hello world ");
    EXPECT_EQ(Line(a, 1), "again");

    // A word wider than the line breaks where it overflows.
    TextLayout b = Lay("abcdefghijklmnop", float(word * 4));
    EXPECT_GT(b.lineCount, 2);
    // The extra 1 lets a glyph box pass the limit by a pixel.
    for (const GlyphQuad& g : b.glyphs) EXPECT_LE(g.rect.xMax(), float(word * 4) + 1);

    // Chinese breaks between any two characters, punctuation stays with the one before it.
    int han = font->GetGlyph(U'加', 20).advance;
    // Two and a half characters of room take two per line, so six characters make three lines.
    TextLayout c = Lay("加载中加载中", float(han) * 2.5f);
    ASSERT_EQ(c.lineCount, 3);
    EXPECT_EQ(Line(c, 0), "加载");
    // Two characters would fit, but then the comma would open the next line, so 载 moves down with
    // it and the first line keeps one character.
    TextLayout d = Lay("加载，中", float(han) * 2.5f);
    EXPECT_EQ(Line(d, 0), "加");
    EXPECT_EQ(Line(d, 1), "载，");

    // Mixed: Latin words stay whole next to Chinese.
    TextLayout e = Lay("金币gold加", float(han) * 3.0f);
    // After two Chinese characters one character's width is left, too little for "gold", which
    // moves down whole; 加 still fits behind it.
    EXPECT_EQ(Line(e, 0), "金币");
    EXPECT_EQ(Line(e, 1), "gold加");

    // Without wrapping only line feeds break.
    TextStyle nowrap;
    // The width of 10 is far too narrow for this text and must have no effect.
    nowrap.wrap = false;
    TextLayout f = Lay("hello world again\nnext", 10, nowrap);
    EXPECT_EQ(f.lineCount, 2);
    EXPECT_EQ(Line(f, 1), "next");
}

TEST_F(TextLayoutTest, LineFeedsMakeLinesAndAreNotEntries) {
    TextLayout l = Lay("a\nb\r\n\nc\n", 500);
    EXPECT_EQ(l.lineCount, 5);
    EXPECT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[2].line, 3);
    // Later lines sit lower.
    EXPECT_LT(l.glyphs[1].rect.yMin(), l.glyphs[0].rect.yMin());
}

TEST_F(TextLayoutTest, AlignsInsideTheRectangle) {
    Rect r(100, 50, 300, 120);
    struct Case { HorizontalAlign h; VerticalAlign v; };
    // Three pairs are enough to use each horizontal and each vertical setting once.
    for (Case c : {Case{HorizontalAlign::Left, VerticalAlign::Top}, Case{HorizontalAlign::Center, VerticalAlign::Middle},
                   Case{HorizontalAlign::Right, VerticalAlign::Bottom}}) {
        TextStyle s;
        s.size = 24;
        s.horizontal = c.h;
        s.vertical = c.v;
        TextLayout l = TextLayout::Build(font.get(), "Hi 加", r, s);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const GlyphQuad& g : l.glyphs) {
            // Blanks are left out because the box should cover what is drawn.
            if (!g.texture) continue;
            x0 = std::min(x0, g.rect.xMin()), x1 = std::max(x1, g.rect.xMax());
            y0 = std::min(y0, g.rect.yMin()), y1 = std::max(y1, g.rect.yMax());
        }
        // The bounds start inside out, so this also fails when no quad has a texture.
        ASSERT_LT(x0, x1);
        // The far corner is pulled in by one, because ink that ends exactly on the edge may not
        // count as contained.
        EXPECT_TRUE(r.Contains({x0, y0}) && r.Contains({x1 - 1, y1 - 1}));
        if (c.h == HorizontalAlign::Left) {
            EXPECT_NEAR(x0, r.xMin(), 3);
        }
        if (c.h == HorizontalAlign::Right) {
            EXPECT_NEAR(x1, r.xMax(), 3);
        }
        if (c.h == HorizontalAlign::Center) {
            EXPECT_NEAR((x0 + x1) / 2, r.center().x, 3);
        }
        if (c.v == VerticalAlign::Top) {
            // Top means near yMax, as y grows upwards. The tolerance is wider than for the sides
            // because ink does not fill the height of its line.
            EXPECT_NEAR(y1, r.yMax(), 8);
        }
        if (c.v == VerticalAlign::Bottom) {
            EXPECT_NEAR(y0, r.yMin(), 8);
        }
        if (c.v == VerticalAlign::Middle) {
            EXPECT_NEAR((y0 + y1) / 2, r.center().y, 6);
        }
    }
}

TEST_F(TextLayoutTest, MarkupColoursRunsAndIsNotPrinted) {
    TextStyle s;
    s.color = Color::white();
    TextLayout l = TextLayout::Build(font.get(), "a<color=#FF0000>b<color=\"#00FF00\">c</color>d</color>e", Rect(0, 0, 500, 50), s);
    ASSERT_EQ(l.glyphs.size(), 5u);
    // A closing tag goes back to the colour around it, not to the base: "d" is red again after the
    // green "c".
    const Color expect[] = {Color::white(), Color::red(), Color::green(), Color::red(), Color::white()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l.glyphs[i].color, expect[i]) << i;

    s.richText = false;
    // With markup off the tags are ordinary characters: 15 for the opening tag, 1 for "b" and 8
    // for the closing tag make 24.
    EXPECT_EQ(TextLayout::Build(font.get(), "<color=#FF0000>b</color>", Rect(0, 0, 900, 50), s).glyphs.size(), 24u);
}

TEST(TextMarkup, ParsesWellFormedTagsAndKeepsTheRestAsText) {
    struct Case { const char* in; const char* plain; };
    // Tag names and hex digits may be in either case, quotes are optional but must be paired, and
    // an opening tag may stay open to the end. When a colour is malformed, its closing tag has
    // nothing to close and stays as text too.
    const Case cases[] = {
        {"plain", "plain"},
        {"<color=#FFB300>gold</color>", "gold"},
        {"<color=\"#FFB300\">gold</color>", "gold"},
        {"<COLOR=#ffb300>gold</COLOR>", "gold"},
        {"<color=#FFB30080>half</color>", "half"},
        {"<color=#FFB300>open to the end", "open to the end"},
        {"stray</color>", "stray</color>"},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>"},
        {"<color=red>named</color>", "named"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<color=\"#FFB300>unclosed quote", "<color=\"#FFB300>unclosed quote"},
        {"a < b > c", "a < b > c"},
        {"<color=#FF0000>加载</color>中", "加载中"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextMarkup::Strip(c.in), c.plain) << c.in;

    struct Cut { const char* in; size_t count; const char* out; };
    // The count is of printed characters, so tags are free. Tags still open at the cut are closed,
    // innermost first, and a tag that would start after the last kept character is dropped: a
    // count of 2 gives "ab" without an empty colour pair.
    const Cut cuts[] = {
        {"ab<color=#FF0000>cd</color>e", 3, "ab<color=#FF0000>c</color>"},
        {"ab<color=#FF0000>cd</color>e", 2, "ab"},
        {"ab<color=#FF0000>cd</color>e", 4, "ab<color=#FF0000>cd</color>"},
        {"ab<color=#FF0000>cd</color>e", 99, "ab<color=#FF0000>cd</color>e"},
        {"<color=#FF0000>加<color=\"#00FF00\">载</color>中</color>", 2, "<color=#FF0000>加<color=\"#00FF00\">载</color></color>"},
        {"x</color>y", 3, "x</"},  // a stray close is text
    };
    for (const Cut& c : cuts) EXPECT_EQ(TextMarkup::Truncate(c.in, c.count), c.out) << c.in << " / " << c.count;

    auto run = TextMarkup::Parse("<color=#FFB30080>x</color>", Color::white().WithAlpha(0.5f));
    ASSERT_EQ(run.size(), 1u);
    // 0x80 is 128 / 255, about 0.502, and times 0.5 that gives 0.251.
    EXPECT_NEAR(run[0].color.a, 0.25f, 0.01f);  // the run's alpha times the text's
    EXPECT_NEAR(run[0].color.r, 1.0f, 0.01f);
}

TEST(Utf8, CountsAndSlicesByCodePoint) {
    EXPECT_EQ(Utf8::CodePointCount("加载中"), 3u);
    EXPECT_EQ(Utf8::CodePointCount("LOADING ..."), 11u);
    EXPECT_EQ(Utf8::CodePointCount("a\xF0\x9F\x98\x80z"), 3u);  // an emoji is one
    // Start and count are in code points, not bytes. A start past the end gives an empty string,
    // and without a count the rest is taken.
    EXPECT_EQ(Utf8::Substring("加载中abc", 1, 3), "载中a");
    EXPECT_EQ(Utf8::Substring("加载中", 5, 1), "");
    EXPECT_EQ(Utf8::Substring("加载中", 2), "中");
    // Broken bytes read as replacement characters, one each, and never run past the end.
    auto bad = Utf8::Decode("a\xE5\x8A");
    // E5 announces three bytes but only one more follows, so the result is "a" and two
    // replacements.
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[1], 0xFFFDu);
    // These two bytes would spell 0x2F, which fits in one byte, and UTF-8 forbids the longer form.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF")[0], 0xFFFDu);  // overlong
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("加载中 ok")), "加载中 ok");
}

TEST_F(TextLayoutTest, EntriesCountCodePointsAndBlanksHaveNoTexture) {
    TextLayout l = Lay("LOADING ...", 500);
    EXPECT_EQ(l.glyphs.size(), 11u);
    EXPECT_EQ(l.VisibleCount(), 10);
    EXPECT_EQ(l.glyphs[7].codePoint, U' ');
    EXPECT_EQ(l.glyphs[7].texture, nullptr);
    // A space has nothing to draw but must still move the pen.
    EXPECT_GT(l.glyphs[7].rect.width, 0);
    // Tabs are wide blanks, never boxes.
    TextLayout tab = Lay("a\tb", 500);
    ASSERT_EQ(tab.glyphs.size(), 3u);
    EXPECT_EQ(tab.glyphs[1].texture, nullptr);
    EXPECT_FALSE(tab.glyphs[1].missing);
    EXPECT_EQ(tab.glyphs[1].rect.width, float(font->GetGlyph(U' ', 20).advance * 4));
    // The pen only moves forward along a line.
    for (size_t i = 1; i < l.glyphs.size(); ++i) EXPECT_GE(l.glyphs[i].rect.xMin(), l.glyphs[i - 1].rect.xMin());
}

TEST_F(TextLayoutTest, MissingGlyphsDrawABox) {
    const char32_t privateUse = 0xE000;
    // The box is drawn only for a character the font lacks, so the test means nothing if this one
    // is present.
    ASSERT_FALSE(font->HasGlyph(privateUse));
    std::string text = "a";
    Utf8::Append(text, privateUse);
    TextLayout l = Lay(text, 500);
    ASSERT_EQ(l.glyphs.size(), 2u);
    const GlyphQuad& box = l.glyphs[1];
    EXPECT_TRUE(box.missing);
    EXPECT_EQ(box.codePoint, privateUse);
    ASSERT_NE(box.texture, nullptr);
    ASSERT_GT(box.rect.width, 2);
    // Hollow: the atlas holds an opaque border and a clear middle.
    const Texture& page = *box.texture;
    // uv.yMax is the upper edge counted from the bottom, so the top row is its distance from 1:
    // 0.75 on a page 64 high gives row 16.
    int px = int(box.uv.x * page.Width()), py = int((1 - box.uv.yMax()) * page.Height());
    // The quad is as large as the box in the atlas, one unit per texel, so its size can index the
    // pixels.
    int w = int(box.rect.width), h = int(box.rect.height);
    auto alpha = [&](int x, int y) { return page.Pixels()[(size_t(py + y) * page.Width() + px + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, h / 2), 255);
    EXPECT_EQ(alpha(w - 1, h / 2), 255);
    EXPECT_EQ(alpha(w / 2, 0), 255);
    EXPECT_EQ(alpha(w / 2, h / 2), 0);
}

TEST_F(TextLayoutTest, FullAtlasPagesOpenNewOnes) {
    // Small pages fill quickly: with 64 pixels a side, glyphs of about 24 pixels fit roughly two
    // by two, so 40 different ones need about ten pages.
    auto small = Font::Load(font->Path(), 0, 64);
    ASSERT_NE(small, nullptr);
    std::string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c) Utf8::Append(text, c);
    TextStyle s;
    s.size = 24;
    TextLayout l = TextLayout::Build(small.get(), text, Rect(0, 0, 2000, 100), s);
    EXPECT_GT(small->Pages().size(), 5u);
    for (const GlyphQuad& g : l.glyphs) {
        ASSERT_NE(g.texture, nullptr);
        EXPECT_GE(g.uv.xMin(), 0);
        EXPECT_LE(g.uv.xMax(), 1);
        EXPECT_GE(g.uv.yMin(), 0);
        EXPECT_LE(g.uv.yMax(), 1);
    }
    // A glyph larger than a page is blank rather than a fault.
    s.size = 200;
    TextLayout big = TextLayout::Build(small.get(), "加", Rect(0, 0, 500, 300), s);
    ASSERT_EQ(big.glyphs.size(), 1u);
    EXPECT_EQ(big.glyphs[0].texture, nullptr);
}

TEST(TextLayoutNoFont, StillGivesOneEntryPerCharacter) {
    TextStyle s;
    s.size = 20;
    // Tags are still parsed without a font: the entries are "a", "b", the space and two Chinese
    // characters. A width of 30 has to wrap them, so characters must take up room even though none
    // has a texture.
    TextLayout l = TextLayout::Build(nullptr, "ab <color=#FF0000>加载</color>", Rect(0, 0, 30, 100), s);
    EXPECT_EQ(l.glyphs.size(), 5u);
    EXPECT_GT(l.lineCount, 1);
    EXPECT_EQ(l.VisibleCount(), 0);
}

TEST(FontFinder, OverridePathWinsAndABadOneFallsBack) {
    // Read before an override is set here; it serves both as the expected fallback and as a path
    // that is known to load.
    std::string system = Font::FindSystemFontPath();
    ASSERT_FALSE(system.empty()) << "fontconfig found no Chinese font";
    Font::SetOverridePath("/nonexistent/font.ttf");
    auto fallback = Font::Default();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Path(), system);
    Font::SetOverridePath(system);
    EXPECT_EQ(Font::Default()->Path(), system);
    Font::SetOverridePath("");
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
