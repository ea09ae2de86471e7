#pragma once
// A label: UTF-8 text with inline colour markup, laid out in its rect by the current text
// measurer, drawn as one quad per character.
#include <string>
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string font;  // empty: the default font
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    const std::string& text() const { return text_; }
    // A new text queues the layout above it.
    void SetText(std::string t);

    // Width of the longest line unwrapped, and the height of the text wrapped to the rect.
    float preferredWidth() const override;
    float preferredHeight() const override;
    int lineCount() const;

    // Quads of the laid-out text in local space, before any effect.
    std::vector<UIGlyphQuad> LayoutGlyphs() const;
    // The quads as they are drawn: after every enabled BaseMeshEffect on this object.
    std::vector<UIGlyphQuad> ModifiedGlyphs() const;

    void PopulateDrawItems(UIDrawContext& ctx) const override;
    std::string Describe() const override;

private:
    struct Layout {
        std::vector<UIGlyphQuad> quads;
        int lines = 0;
        float widest = 0;
        float height = 0;
    };
    Layout Compute(float width, float height, bool wrap, bool truncate) const;
    const Layout& Cached() const;

    // What the cached layout was made from.
    struct Key {
        std::string text, font;
        int fontSize = 0, alignment = 0, hWrap = 0, vWrap = 0, generation = -1;
        float lineSpacing = 0;
        bool rich = false;
        Rect rect;
        Color color;
        bool operator==(const Key& o) const {
            return text == o.text && font == o.font && fontSize == o.fontSize && alignment == o.alignment && hWrap == o.hWrap &&
                   vWrap == o.vWrap && generation == o.generation && lineSpacing == o.lineSpacing && rich == o.rich &&
                   rect == o.rect && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
        }
    };
    std::string text_;
    mutable Layout cache_;
    mutable Key cacheKey_;
};

}  // namespace engine
