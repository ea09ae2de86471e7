/*
 * Shifts the glyph corners in place: with _textSpacing 2 the fourth quad moves by 6.
 */
#include "framework/widgets/ControllerTextDistance.h"

void ControllerTextDistance::ModifyGlyphs(std::vector<engine::UIGlyphQuad>& quads) {
    if (!isActiveAndEnabled() || quads.size() < 2) return;
    for (std::size_t i = 1; i < quads.size(); ++i)
        for (auto& c : quads[i].corners) c.x += _textSpacing * float(i);
}
