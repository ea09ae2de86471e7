#pragma once
// What the interface draws in one frame: screen-space quads in draw order, for the renderer glue.
//
// Screen space is pixels with the origin at the lower left, y up. Corners run lower-left,
// upper-left, upper-right, lower-right of the element (a triangle repeats its last corner);
// draw each as two triangles (0,1,2) and (0,2,3). uv is per corner, 0..1 with v up, into the
// texture named by `texture` (a sprite resource path: rasterise it with SpriteLibrary; empty
// means plain white). Glyph items name a code point and pixel size instead; the glue draws the
// font's glyph into the quad. Colours are straight (not premultiplied) alpha. When `clipped`,
// scissor to `clip` (screen pixels). A View item draws no quad: it marks where the camera of
// its graphic (a CameraView) draws its world. Items are already sorted; `order` is the index.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

struct UIDrawItem {
    enum class Kind { Sprite, Glyph, View };
    Kind kind = Kind::Sprite;
    std::array<Vector2, 4> corners;
    std::array<Vector2, 4> uv{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    Color color;
    std::string texture;
    char32_t codepoint = 0;
    float fontPixelSize = 0;
    float fontLayoutSize = 0;  // the size the text was laid out at (canvas units)
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;
    int order = 0;
    // The graphic that made it; valid until objects change.
    const Graphic* graphic = nullptr;
};

struct UIDrawList {
    std::vector<UIDrawItem> items;
    void Clear() { items.clear(); }
    size_t size() const { return items.size(); }
};

}  // namespace engine
