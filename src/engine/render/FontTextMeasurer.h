#pragma once
// The interface's text measured with the real font (FreeType through engine::Font), so that
// layout, wrapping and the glyph quads the renderer fills agree with what is drawn.
#include <memory>
#include <string>

#include "engine/ui/TextMeasurer.h"

namespace engine {

class Font;

class FontTextMeasurer : public ITextMeasurer {
public:
    void Glyphs(std::string_view utf8, const std::string& font, float fontSize, std::vector<GlyphBox>& out) override;
    float Ascent(const std::string& font, float fontSize) override;
    float LineHeight(const std::string& font, float fontSize) override;

    // The font a text names: a readable font file, else the default font; null when none exists.
    static Font* FontFor(const std::string& name);
    // Plugs this measurer in when a font exists; false leaves the fallback metric.
    static bool Install();
};

}  // namespace engine
