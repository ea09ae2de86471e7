#pragma once
// Lays text out in a rectangle as one quad per printed character, ready for
// RenderDevice::DrawText. Behaviours may rewrite the quads before drawing (letter spacing,
// typing reveals, wobble): entries are in reading order, one per code point of the text without
// its markup and line breaks; blanks (spaces) are entries too, with no texture.
//
// Coordinates are frame pixels, lower-left origin, y up, like the rest of 2D. Works without a
// GL context; with no font at all it still yields entries with estimated advances.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Font;
class Texture;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 28;                   // pixel height of the font
    Color color = Color::white();    // where no markup run applies
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;                // break lines to the rect's width (words; CJK per character)
    bool richText = true;            // <color=...> markup honoured
    float lineSpacing = 1.0f;        // times the font's line skip
};

struct GlyphQuad {
    Rect rect;                        // where it draws; for a blank: pen position, advance wide, 0 high
    Rect uv;                          // in texture, lower-left origin
    Color color;
    char32_t codePoint = 0;
    const Texture* texture = nullptr; // the atlas page, null for blanks
    int line = 0;
    bool missing = false;             // the font lacks it; a box is drawn instead
};

class TextLayout {
public:
    static TextLayout Build(Font* font, std::string_view text, const Rect& rect, const TextStyle& style);

    std::vector<GlyphQuad> glyphs;
    int lineCount = 0;
    Vector2 preferredSize;  // widest line and total height, before alignment
    // Entries that draw something (not blanks).
    int VisibleCount() const;
};

}  // namespace engine
