/*
 * Lays out a label's text as positioned character quads and passes them to the draw context.
 * Compute does all the layout work: it colours the characters, breaks them into lines, measures
 * those and places the quads. Drawing reads the result through Cached, lets the mesh effects alter
 * a copy, then emits one item per visible character. The preferred sizes call Compute directly
 * with unlimited dimensions and leave the cache alone.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
struct Char {
    char32_t cp;
    float advance;
    Rect box;
    Color color;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
}  // namespace

Text::Layout Text::Compute(float width, float height, bool wrap, bool truncate) const {
    Layout out;
    ITextMeasurer& m = TextMeasurer::Get();
    float size = float(std::max(1, fontSize));
    float lineH = m.LineHeight(font, size) * lineSpacing;
    float ascent = m.Ascent(font, size);

    // Characters with their colours; '\n' stays as a break marker.
    std::vector<Char> chars;
    std::vector<TextRun> runs = supportRichText ? TextMarkup::ParseRuns(text_) : std::vector<TextRun>{{text_, Utf8::Length(text_), false, {}}};
    std::vector<GlyphBox> boxes;
    for (auto& run : runs) {
        // A tagged colour keeps its own RGB, but its alpha is multiplied by the label's, so fading
        // the label fades tagged text too: 0.5 and 0.5 give 0.25.
        Color c = run.hasColor ? Color(run.color.r, run.color.g, run.color.b, run.color.a * color.a) : color;
        size_t start = 0;
        std::string_view s = run.text;
        while (start <= s.size()) {
            size_t nl = s.find('\n', start);
            std::string_view piece = s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            boxes.clear();
            m.Glyphs(piece, font, size, boxes);
            for (auto& b : boxes) chars.push_back({b.codepoint, b.advance, b.box, c});
            if (nl == std::string_view::npos) break;
            chars.push_back({U'\n', 0, {}, c});
            start = nl + 1;
        }
    }

    // Greedy line breaking: at spaces, around wide (CJK) characters, or anywhere when a word
    // alone is too long.
    std::vector<std::vector<Char>> lines(1);
    float pen = 0;
    int breakAt = -1;  // index in the current line after which a break may go
    for (const Char& ch : chars) {
        auto& line = lines.back();
        if (ch.cp == U'\n') {
            lines.emplace_back();
            pen = 0;
            breakAt = -1;
            continue;
        }
        bool wide = Utf8::IsWide(ch.cp);
        // Spaces never start a wrap; they hang past the edge. A character wider than the rect
        // stays on an empty line instead of leaving blank lines behind. The 0.01 absorbs float
        // rounding when the width equals the text's own.
        if (wrap && !line.empty() && !IsSpace(ch.cp) && pen + ch.advance > width + 0.01f) {
            // cut is the last index that stays on the line. With advances of 10 and a width of 40,
            // "ab cd" overflows at d: breakAt is 2, so c moves down, pen restarts at 10 and d
            // joins it. With no break chance, the line is cut right before the new character.
            int cut = wide || Utf8::IsWide(line.back().cp) ? int(line.size()) - 1 : breakAt;
            if (cut < 0) cut = int(line.size()) - 1;
            std::vector<Char> rest(line.begin() + cut + 1, line.end());
            line.resize(size_t(cut + 1));
            lines.push_back(std::move(rest));
            pen = 0;
            for (auto& c : lines.back()) pen += c.advance;
            // The old index belonged to the previous line, and the characters moved down hold no
            // break point.
            breakAt = -1;
        }
        auto& cur = lines.back();
        cur.push_back(ch);
        pen += ch.advance;
        if (IsSpace(ch.cp) || wide) breakAt = int(cur.size()) - 1;
    }

    size_t shown = lines.size();
    if (truncate) {
        // Only whole lines are shown, possibly none: a line height of 20 in a height of 50 shows
        // two.
        shown = 0;
        while (shown < lines.size() && float(shown + 1) * lineH <= height + 0.01f) ++shown;
    }
    // Hidden lines still count in lines and height; empty text counts as one line.
    out.lines = int(lines.size());
    out.height = float(lines.size()) * lineH;
    for (auto& line : lines) {
        float w = 0;
        for (auto& c : line) w += c.advance;
        // trailing spaces do not count
        for (size_t k = line.size(); k-- > 0 && IsSpace(line[k].cp);) w -= line[k].advance;
        out.widest = std::max(out.widest, w);
    }
    // With no finite width there is nothing to align to, so measuring calls stop here without
    // quads.
    if (!std::isfinite(width)) return out;

    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect(0, 0, width, height);
    int a = int(alignment);
    // Relies on TextAnchor being numbered row by row from the top left: 5 gives 5 % 3 = 2, so 1.0
    // (right), and 5 / 3 = 1, so 0.5 (middle).
    float hAlign = float(a % 3) * 0.5f, vAlign = float(a / 3) * 0.5f;
    float block = float(shown) * lineH;
    float top = r.yMax() - (r.height - block) * vAlign;
    int index = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        if (li >= shown) break;
        float w = 0;
        for (auto& c : line) w += c.advance;
        for (size_t k = line.size(); k-- > 0 && IsSpace(line[k].cp);) w -= line[k].advance;
        float x = r.xMin() + (r.width - w) * hAlign;
        // Half of the extra height from lineSpacing goes above the line: a natural height of 30 at
        // spacing 1.2 makes 36, so the baseline drops by 3.
        float baseline = top - float(li) * lineH - ascent - (lineH - m.LineHeight(font, size)) * 0.5f;
        for (const Char& c : line) {
            UIGlyphQuad q;
            q.codepoint = c.cp;
            float x0 = x + c.box.x, y0 = baseline + c.box.y;
            // Bottom left, top left, top right, bottom right; the uv array in PopulateDrawItems
            // uses the same order.
            q.corners = {Vector2(x0, y0), Vector2(x0, y0 + c.box.height), Vector2(x0 + c.box.width, y0 + c.box.height), Vector2(x0 + c.box.width, y0)};
            q.color = c.color;
            q.line = int(li);
            q.index = index++;
            out.quads.push_back(q);
            x += c.advance;
        }
    }
    return out;
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

const Text::Layout& Text::Cached() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    // Holds what the quads depend on, so fields can be assigned directly without marking anything
    // dirty. tint is absent because it is multiplied in only when drawing.
    Key key{text_, font, fontSize, int(alignment), int(horizontalOverflow), int(verticalOverflow), TextMeasurer::generation(),
            lineSpacing, supportRichText, r, color};
    if (!(key == cacheKey_)) {
        cache_ = Compute(r.width, r.height, horizontalOverflow == HorizontalWrapMode::Wrap, verticalOverflow == VerticalWrapMode::Truncate);
        cacheKey_ = std::move(key);
    }
    return cache_;
}

float Text::preferredWidth() const { return Compute(INFINITY, INFINITY, false, false).widest; }

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    // Wraps to the rect's present width, so the width must be settled before the height is asked
    // for.
    float w = rt ? rt->rect().width : INFINITY;
    return Compute(w, INFINITY, horizontalOverflow == HorizontalWrapMode::Wrap, false).height;
}

int Text::lineCount() const { return Cached().lines; }

std::vector<UIGlyphQuad> Text::LayoutGlyphs() const { return Cached().quads; }

std::vector<UIGlyphQuad> Text::ModifiedGlyphs() const {
    std::vector<UIGlyphQuad> quads = Cached().quads;
    // Effects run in component order, each working on the previous one's output.
    for (auto& c : gameObject()->components()) {
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<BaseMeshEffect*>(c.get())) {
            if (quads.empty()) break;
            e->ModifyGlyphs(quads);
        }
    }
    return quads;
}

void Text::PopulateDrawItems(UIDrawContext& ctx) const {
    if (text_.empty()) return;
    static const std::array<Vector2, 4> uv{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    for (const auto& q : ModifiedGlyphs()) {
        // Spaces are dropped only here, so effects still receive their quads and unbroken indices.
        if (IsSpace(q.codepoint)) continue;
        if (auto* item = ctx.AddQuad(this, q.corners, uv, q.color * tint, font)) {
            item->kind = UIDrawItem::Kind::Glyph;
            item->codepoint = q.codepoint;
            item->fontPixelSize = float(fontSize) * ctx.scaleFactor;
            item->fontLayoutSize = float(std::max(1, fontSize));
        }
    }
}

std::string Text::Describe() const {
    std::string s = "text=\"";
    // Writes a line break as backslash and n to keep the description on one line.
    for (char c : text_) s += c == '\n' ? std::string("\\n") : std::string(1, c);
    return s + "\"";
}

}  // namespace engine
