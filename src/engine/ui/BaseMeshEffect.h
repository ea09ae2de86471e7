#pragma once
// Effects that rewrite a text's glyph quads before they are drawn (letter spacing, shadow,
// outline). Every enabled effect on the text's object runs, in component order, each time the
// text is drawn, on a fresh copy of the laid-out quads.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct UIGlyphQuad {
    char32_t codepoint = 0;
    // Local space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners;
    Color color;
    int line = 0;
    int index = 0;  // code point index among the text's visible characters
};

class BaseMeshEffect : public Component {
public:
    virtual void ModifyGlyphs(std::vector<UIGlyphQuad>& quads) = 0;
};

// A copy of every glyph behind the text, moved by effectDistance.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    void ModifyGlyphs(std::vector<UIGlyphQuad>& quads) override;

protected:
    void AddCopies(std::vector<UIGlyphQuad>& quads, const std::vector<Vector2>& offsets) const;
};

// Four shadows, one per diagonal.
class Outline : public Shadow {
public:
    void ModifyGlyphs(std::vector<UIGlyphQuad>& quads) override;
};

}  // namespace engine
