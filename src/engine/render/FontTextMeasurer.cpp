/*
 * Finds fonts by name and measures text with them for the interface's layout. Glyphs, Ascent and
 * LineHeight each go through FontFor and fall back to rough figures when it gives null. Install
 * makes this the measurer in use.
 */
#include "engine/render/FontTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Metrics come from the nearest whole pixel size and scale to the fractional one asked for.
int PixelSize(float size) { return std::clamp(int(std::lround(size)), 1, 512); }
}  // namespace

Font* FontTextMeasurer::FontFor(const std::string& name) {
    if (!name.empty()) {
        // Failed loads are cached as null too, so a name that was no file at first keeps giving
        // the default font for the rest of the run.
        static std::map<std::string, std::shared_ptr<Font>> loaded;
        auto it = loaded.find(name);
        if (it == loaded.end()) {
            std::error_code ec;
            std::shared_ptr<Font> f = std::filesystem::is_regular_file(name, ec) ? Font::Load(name) : nullptr;
            it = loaded.emplace(name, f).first;
        }
        if (it->second) return it->second.get();
    }
    return Font::Default().get();
}

bool FontTextMeasurer::Install() {
    if (!Font::Default()) return false;
    TextMeasurer::Set(std::make_shared<FontTextMeasurer>());
    return true;
}

void FontTextMeasurer::Glyphs(std::string_view utf8, const std::string& fontName, float fontSize, std::vector<GlyphBox>& out) {
    Font* font = FontFor(fontName);
    if (!font) {
        FallbackTextMeasurer().Glyphs(utf8, fontName, fontSize, out);
        return;
    }
    int px = PixelSize(fontSize);
    // At size 13.6 the font is asked for 14 pixels and k is about 0.971, so an advance of 7
    // becomes 6.8.
    float k = fontSize / float(px);
    std::vector<char32_t> codes = Utf8::Decode(utf8);
    for (size_t i = 0; i < codes.size(); ++i) {
        const Glyph& g = font->GetGlyph(codes[i], px);
        // Kerning goes into the left glyph's advance; the last glyph has no neighbour and gets
        // none.
        int advance = g.advance + (i + 1 < codes.size() ? font->Kerning(codes[i], codes[i + 1], px) : 0);
        GlyphBox b;
        b.codepoint = codes[i];
        b.advance = float(advance) * k;
        // The box's y is its bottom edge: top 10 and height 12 give -2, below the baseline.
        b.box = Rect(float(g.left) * k, float(g.top - g.height) * k, float(g.width) * k, float(g.height) * k);
        out.push_back(b);
    }
}

float FontTextMeasurer::Ascent(const std::string& fontName, float fontSize) {
    Font* font = FontFor(fontName);
    if (!font) return fontSize * 0.95f;
    int px = PixelSize(fontSize);
    return float(font->Metrics(px).ascent) * fontSize / float(px);
}

float FontTextMeasurer::LineHeight(const std::string& fontName, float fontSize) {
    Font* font = FontFor(fontName);
    if (!font) return fontSize * 1.2f;
    int px = PixelSize(fontSize);
    return float(font->Metrics(px).lineSkip) * fontSize / float(px);
}

}  // namespace engine
