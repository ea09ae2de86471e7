/*
 * Compares the metrics and pixels that Font gives in two ways: a font that changes size against
 * one used at a single size, and a font against SDL2_ttf, loaded at run time. For the second
 * comparison both sides are reduced to a Drawn, ours from the atlas page through Ink and the
 * reference from an SDL surface, so a single equality covers metrics and coverage. Ttf() opens and
 * initialises the library on its first call, and that test is skipped when this does not succeed.
 * Both tests count glyphs with ink, so blank results on both sides cannot pass as a match.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/SharedLibrary.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"

using namespace engine;

namespace {

// The glyph's pixels as they sit in its atlas page.
std::vector<uint8_t> Ink(const Glyph& g) {
    std::vector<uint8_t> px;
    // A blank glyph gives an empty vector, which is what the ink counts below test for.
    if (!g.page || g.width <= 0) return px;
    const int side = g.page->Width();
    // uv counts from the bottom of the page and pixel rows from the top, so the first row comes
    // from the upper uv edge. With side 64, uv.y 0.5 and uv.height 0.25 it is 64 - 48 = 16. Adding
    // 0.5 rounds to the nearest texel; the same side serves both axes, so the page must be square.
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
        // Loaded in every round and asked for this round's size only, while shared carries on from
        // the sizes before it.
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
    // The text has 14 characters, 3 of them spaces, so 11 with ink at 7 sizes can reach 77.
    EXPECT_GT(inked, 50) << "the pages hold no ink to compare";
}

namespace {

// The names are listed once and expanded twice, to declare the members and to bind them, so the
// two cannot drift apart.
#define TTF_REFERENCE_FUNCTIONS(X) X(TTF_Init) X(TTF_OpenFontIndex) X(TTF_SetFontSize) X(TTF_FontAscent) X(TTF_FontDescent) X(TTF_FontLineSkip) X(TTF_GlyphIsProvided32) X(TTF_GlyphMetrics32) X(TTF_RenderGlyph32_Blended) X(TTF_CloseFont) X(SDL_ConvertSurfaceFormat) X(SDL_FreeSurface)

// SDL2_ttf, what the game drew its text with before it went to FreeType directly: the reference
// for every metric and every pixel of a glyph.
struct TtfReference {
    TTF_REFERENCE_FUNCTIONS(ARENA_LIBRARY_FUNCTION)
    bool ok = false;
};

const TtfReference& Ttf() {
    // The lambda runs once, on the first call. The library object is static too, so it stays open
    // as long as the function pointers copied into api are used. The && keeps TTF_Init from being
    // called through an unbound pointer when the library did not open.
    static const TtfReference api = [] {
        static SharedLibrary lib("libSDL2_ttf-2.0.so.0");
        TtfReference api;
        bool ok = lib.Open();
        if (ok) { TTF_REFERENCE_FUNCTIONS(ARENA_LIBRARY_BIND) }
        api.ok = ok && api.TTF_Init() == 0;
        return api;
    }();
    return api;
}

// The defaults stand for a character that is not provided. A blank one differs only in provided
// and advance, so both sides must leave the other fields alone when there is no ink.
struct Drawn {
    bool provided = false;
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;
    bool operator==(const Drawn&) const = default;
};

// The glyph as SDL2_ttf renders it, cropped to its ink the way the game cropped it.
Drawn ReferenceGlyph(TTF_Font* f, char32_t c) {
    const TtfReference& t = Ttf();
    Drawn d;
    d.provided = t.TTF_GlyphIsProvided32(f, Uint32(c)) != 0;
    if (!d.provided) return d;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    t.TTF_GlyphMetrics32(f, Uint32(c), &minx, &maxx, &miny, &maxy, &d.advance);
    if (maxx <= minx || maxy <= miny) return d;
    // Opaque white text leaves the coverage in the alpha channel, which ARGB8888 keeps in the top
    // byte of each pixel.
    SDL_Surface* s = t.TTF_RenderGlyph32_Blended(f, Uint32(c), SDL_Color{255, 255, 255, 255});
    SDL_Surface* a = t.SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // pitch is in bytes and may exceed four times the width, so the row is found in bytes and the
    // column in whole pixels.
    auto at = [&](int x, int y) { return uint8_t(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + size_t(y) * a->pitch)[x] >> 24); };
    // The bounds start inside out; if no pixel has alpha, x1 stays below x0 and the box stays
    // zero.
    int x0 = a->w, y0 = a->h, x1 = -1, y1 = -1;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (at(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 >= x0) {
        // The surface starts at the pen, or at minx when the glyph reaches left of it: minx -2
        // with ink in column 0 gives left -2.
        d.left = std::min(0, minx) + x0;
        // Surface rows count down from the ascent, top counts up from the baseline: ascent 20 with
        // the first ink in row 6 gives 14.
        d.top = t.TTF_FontAscent(f) - y0;
        d.width = x1 - x0 + 1;
        d.height = y1 - y0 + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) d.alpha.push_back(at(x, y));
    }
    t.SDL_FreeSurface(a);
    t.SDL_FreeSurface(s);
    return d;
}

Drawn OurGlyph(Font& font, char32_t c, int size) {
    Drawn d;
    d.provided = font.HasGlyph(c);
    if (!d.provided) return d;
    const Glyph& g = font.GetGlyph(c, size);
    d.advance = g.advance;
    // The box is copied only when there is ink, to match what ReferenceGlyph leaves at zero for a
    // blank.
    if (g.width > 0) {
        d.left = g.left, d.top = g.top, d.width = g.width, d.height = g.height;
        const std::vector<uint8_t> rgba = Ink(g);
        for (size_t i = 3; i < rgba.size(); i += 4) d.alpha.push_back(rgba[i]);
    }
    return d;
}

}  // namespace

// Text must measure and look exactly as it did through SDL2_ttf: layout (and so every position a
// run reports) hangs on these metrics, and screenshots on the pixels.
TEST(Font, MetricsAndPixelsMatchSdlTtf) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr) << "no CJK font found: install fonts-wqy-microhei";
    if (!Ttf().ok) GTEST_SKIP() << "SDL2_ttf is not installed (libsdl2-ttf-2.0-0) to compare with";
    TTF_Font* ref = Ttf().TTF_OpenFontIndex(font->Path().c_str(), 32, 0);
    ASSERT_NE(ref, nullptr);
    std::u32string text = U"Ring 0123456789 gjpqy,.!?()[]{}@#%&*/\\|~_-+=:;'\" 金币胜利星加速开始设置，。！？「」 \U0001F600";
    for (char32_t c = U'A'; c <= U'Z'; ++c) text += c;
    int inked = 0;
    for (int size : {1, 7, 9, 11, 13, 16, 18, 20, 22, 24, 28, 30, 36, 40, 48, 64, 96, 150}) {
        SCOPED_TRACE(size);
        // ref is one font for the whole test, so its size must be set before its metrics or glyphs
        // are read; the 32 it was opened with is not compared.
        ASSERT_EQ(Ttf().TTF_SetFontSize(ref, size), 0);
        const FontMetrics m = font->Metrics(size);
        EXPECT_EQ(m.ascent, Ttf().TTF_FontAscent(ref));
        // SDL2_ttf gives the descent as a negative number below the baseline, Font as a positive
        // one.
        EXPECT_EQ(m.descent, -Ttf().TTF_FontDescent(ref));
        EXPECT_EQ(m.lineSkip, Ttf().TTF_FontLineSkip(ref));
        for (char32_t c : text) {
            const Drawn ours = OurGlyph(*font, c, size), theirs = ReferenceGlyph(ref, c);
            EXPECT_TRUE(ours == theirs) << "U+" << std::hex << uint32_t(c) << std::dec << ": ours " << ours.advance << " "
                                        << ours.left << "," << ours.top << " " << ours.width << "x" << ours.height
                                        << ", SDL2_ttf " << theirs.advance << " " << theirs.left << "," << theirs.top << " "
                                        << theirs.width << "x" << theirs.height;
            inked += !ours.alpha.empty();
        }
    }
    Ttf().TTF_CloseFont(ref);
    EXPECT_GT(inked, 500) << "too few glyphs with ink to compare";
}
