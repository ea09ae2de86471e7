#pragma once
// How text is measured. The app plugs in the real font (FreeType) in every run, headless too, so
// layouts match the window's; until then, or when no font can be opened, a fixed metric stands
// in: a whole em for Han, kana, hangul and full-width forms, 0.55 em for everything else, lines
// of 1.2 em.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

struct GlyphBox {
    char32_t codepoint = 0;
    float advance = 0;  // pen advance after this glyph (kerning included)
    Rect box;           // the glyph's quad relative to the pen on the baseline, y up
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // One box per code point of utf8 (no line breaks in it), at fontSize canvas units.
    virtual void Glyphs(std::string_view utf8, const std::string& font, float fontSize, std::vector<GlyphBox>& out) = 0;
    virtual float Ascent(const std::string& font, float fontSize) = 0;
    virtual float LineHeight(const std::string& font, float fontSize) = 0;
    // Width of the widest line and height of all lines ('\n' breaks).
    virtual Vector2 Measure(std::string_view utf8, const std::string& font, float fontSize);
};

class FallbackTextMeasurer : public ITextMeasurer {
public:
    void Glyphs(std::string_view utf8, const std::string& font, float fontSize, std::vector<GlyphBox>& out) override;
    float Ascent(const std::string&, float fontSize) override { return fontSize * 0.95f; }
    float LineHeight(const std::string&, float fontSize) override { return fontSize * 1.2f; }
};

struct TextMeasurer {
    // The measurer every text uses; null puts the fallback back.
    static void Set(std::shared_ptr<ITextMeasurer> m);
    static ITextMeasurer& Get();
    // Changes with every Set, so texts lay out again.
    static int generation();
};

}  // namespace engine
