/*
 * Measures text through one shared measurer that can be swapped at run time. The base class sums
 * the advances and line height its subclass reports, and each swap bumps a counter by which
 * callers can spot stale layouts.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {
std::shared_ptr<ITextMeasurer>& Current() {
    static std::shared_ptr<ITextMeasurer> m = std::make_shared<FallbackTextMeasurer>();
    return m;
}
int g_generation = 0;
}  // namespace

Vector2 ITextMeasurer::Measure(std::string_view s, const std::string& font, float size) {
    std::vector<GlyphBox> g;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        // A trailing break leaves an empty last line that still counts: "a\n" is two lines, and an
        // empty string is one.
        size_t nl = s.find('\n', start);
        std::string_view line = s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        g.clear();
        Glyphs(line, font, size, g);
        float w = 0;
        for (auto& b : g) w += b.advance;
        widest = std::max(widest, w);
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {widest, float(lines) * LineHeight(font, size)};
}

void FallbackTextMeasurer::Glyphs(std::string_view s, const std::string&, float size, std::vector<GlyphBox>& out) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = Utf8::Next(s, i);
        float adv = (Utf8::IsWide(cp) ? 1.0f : 0.55f) * size;
        // At size 20 a narrow character advances 11 and its box starts 4 below the baseline.
        out.push_back({cp, adv, Rect(0, -0.2f * size, adv, size)});
    }
}

void TextMeasurer::Set(std::shared_ptr<ITextMeasurer> m) {
    Current() = m ? std::move(m) : std::make_shared<FallbackTextMeasurer>();
    ++g_generation;
}

// Don't hold the reference across Set, which may destroy the measurer behind it.
ITextMeasurer& TextMeasurer::Get() { return *Current(); }
int TextMeasurer::generation() { return g_generation; }

}  // namespace engine
