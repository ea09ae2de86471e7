#pragma once
// Letter spacing: each character after the first moves right by one more _textSpacing than the
// one before it, counted over every character of the text, across line breaks.
#include "engine/ui/BaseMeshEffect.h"

class ControllerTextDistance : public engine::BaseMeshEffect {
public:
    float _textSpacing = 1;

    void ModifyGlyphs(std::vector<engine::UIGlyphQuad>& quads) override;
};
