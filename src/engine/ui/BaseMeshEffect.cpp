/*
 * Builds shadows and outlines by adding shifted, recoloured copies of the glyph quads; each effect
 * picks its offsets and leaves the work to AddCopies.
 */
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

// Copies go in first and the originals last, so the text draws over them. Four offsets turn 10
// quads into 50.
void Shadow::AddCopies(std::vector<UIGlyphQuad>& quads, const std::vector<Vector2>& offsets) const {
    std::vector<UIGlyphQuad> out;
    out.reserve(quads.size() * (offsets.size() + 1));
    for (Vector2 o : offsets)
        for (const auto& q : quads) {
            UIGlyphQuad c = q;
            for (auto& p : c.corners) p += o;
            c.color = Color(effectColor.r, effectColor.g, effectColor.b, effectColor.a * q.color.a);
            out.push_back(c);
        }
    out.insert(out.end(), quads.begin(), quads.end());
    quads = std::move(out);
}

void Shadow::ModifyGlyphs(std::vector<UIGlyphQuad>& quads) { AddCopies(quads, {effectDistance}); }

void Outline::ModifyGlyphs(std::vector<UIGlyphQuad>& quads) {
    Vector2 d = effectDistance;
    AddCopies(quads, {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)});
}

}  // namespace engine
