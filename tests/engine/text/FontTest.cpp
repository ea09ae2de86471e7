#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

using namespace engine;

namespace {

// The glyph's pixels as they sit in its atlas page.
std::vector<uint8_t> Ink(const Glyph& g) {
    std::vector<uint8_t> px;
    if (!g.page || g.width <= 0) return px;
    const int side = g.page->Width();
    const int x0 = int(g.uv.x * side + 0.5f), y0 = side - int((g.uv.y + g.uv.height) * side + 0.5f);
    for (int y = y0; y < y0 + g.height; ++y)
        for (int x = x0; x < x0 + g.width; ++x)
            for (int c = 0; c < 4; ++c) px.push_back(g.page->Pixels()[(size_t(y) * side + x) * 4 + c]);
    return px;
}

}  // namespace

// One face serves every size by resizing; a font that switches sizes back and forth must give
// each size exactly what a font used only at that size gives: metrics, kerning, glyph boxes, ink.
TEST(Font, ASizeReachedBySwitchingMatchesAFontOpenedAtThatSize) {
    auto shared = Font::Default();
    ASSERT_NE(shared, nullptr) << "no CJK font found: install fonts-wqy-microhei";
    const std::u32string text = U"Wave 12 AV 胜利星";
    const int sizes[] = {20, 36, 20, 48, 13, 36, 20};
    int inked = 0;
    for (int size : sizes) {
        SCOPED_TRACE(size);
        auto alone = Font::Load(shared->Path());
        ASSERT_NE(alone, nullptr);
        FontMetrics a = shared->Metrics(size), b = alone->Metrics(size);
        EXPECT_EQ(a.ascent, b.ascent);
        EXPECT_EQ(a.descent, b.descent);
        EXPECT_EQ(a.lineSkip, b.lineSkip);
        for (size_t i = 0; i < text.size(); ++i) {
            const Glyph& g = shared->GetGlyph(text[i], size);
            const Glyph& h = alone->GetGlyph(text[i], size);
            EXPECT_EQ(g.advance, h.advance) << int(text[i]);
            EXPECT_EQ(g.left, h.left) << int(text[i]);
            EXPECT_EQ(g.top, h.top) << int(text[i]);
            EXPECT_EQ(g.width, h.width) << int(text[i]);
            EXPECT_EQ(g.height, h.height) << int(text[i]);
            EXPECT_EQ(Ink(g), Ink(h)) << int(text[i]);
            inked += !Ink(g).empty();
            if (i + 1 < text.size()) {
                EXPECT_EQ(shared->Kerning(text[i], text[i + 1], size), alone->Kerning(text[i], text[i + 1], size));
            }
        }
    }
    EXPECT_GT(inked, 50) << "the pages hold no ink to compare";
}
