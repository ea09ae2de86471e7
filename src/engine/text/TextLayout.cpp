/*
 * Turns marked-up text into positioned glyph quads inside a rectangle. Parsing gives coloured
 * characters, which are stored without their line breaks beside a parallel array of advances; a
 * line is then just a range of indexes into both arrays. Breaking comes first, trimmed widths next
 * and placement last, because horizontal alignment needs the width of each line and vertical
 * alignment needs the number of lines.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/TextMarkup.h"

namespace engine {

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool NoBreakBefore(char32_t c) {
    static const char32_t set[] = {U'，', U'。', U'！', U'？', U'；', U'：', U'、', U'）', U'」', U'』', U'】', U'》',
                                   U'〉', U'…', U'’', U'”', U',', U'.', U'!', U'?', U';', U':', U')', U']', U'}', U'~', U'～'};
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}
bool NoBreakAfter(char32_t c) {
    static const char32_t set[] = {U'（', U'「', U'『', U'【', U'《', U'〈', U'‘', U'“', U'(', U'[', U'{'};
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// A new line may begin at s[j].
bool CanBreakBefore(const std::vector<StyledChar>& s, size_t j) {
    if (j == 0 || j >= s.size()) return false;
    char32_t prev = s[j - 1].code, cur = s[j].code;
    // A blank stays on the line it follows, so a new line starts with the character after it.
    if (IsBlank(cur)) return false;
    if (IsBlank(prev)) return true;
    // Two neighbours outside the CJK ranges count as one word and stay together; one CJK character
    // on either side is enough to allow a break, subject to the punctuation sets.
    if (!IsCjk(prev) && !IsCjk(cur)) return false;
    return !NoBreakBefore(cur) && !NoBreakAfter(prev);
}

// glyph stays null for blanks and when there is no font; such entries later get an advance but no
// texture.
struct Metric {
    int advance = 0;
    const Glyph* glyph = nullptr;
};

}  // namespace

int TextLayout::VisibleCount() const {
    // Counts afresh on each call, so it follows any change made to the quads' textures.
    return int(std::count_if(glyphs.begin(), glyphs.end(), [](const GlyphQuad& g) { return g.texture != nullptr; }));
}

TextLayout TextLayout::Build(Font* font, std::string_view text, const Rect& rect, const TextStyle& style) {
    TextLayout out;
    const int size = std::clamp(style.size, 1, 512);
    std::vector<StyledChar> chars = TextMarkup::Parse(text, style.color, style.richText);
    FontMetrics fm = font ? font->Metrics(size) : FontMetrics{};
    if (fm.lineSkip <= 0) fm = {size * 4 / 5, size / 5, size + size / 5};
    // Zero means no wrapping, since the test below needs maxWidth > 0; a rectangle without
    // positive width therefore does not wrap either.
    const float maxWidth = style.wrap ? rect.width : 0.0f;

    // Lines as [begin, end) ranges into the printed characters; '\n' and '\r' are not printed.
    struct Line { size_t begin, end; int width; };
    std::vector<StyledChar> printed;
    // Runs parallel to printed: the same index means the same character, so both must be pushed
    // together.
    std::vector<Metric> metric;
    std::vector<Line> lines;
    printed.reserve(chars.size());

    auto measure = [&](char32_t c) {
        Metric m;
        if (font && IsBlank(c)) {
            // Blanks never draw, not even as a missing box; a tab is four spaces.
            const Glyph& g = font->GetGlyph(c == '\t' ? U' ' : c, size);
            // A blank the font lacks borrows the advance of a space, doubled for the ideographic
            // space 0x3000, which is a full em wide.
            m.advance = g.missing ? font->GetGlyph(U' ', size).advance * (c == 0x3000 ? 2 : 1) : g.advance;
            if (c == '\t') m.advance *= 4;
        } else if (font) {
            // This pointer is read again when the quads are built, so the glyph must stay at its
            // address while later characters are measured.
            m.glyph = &font->GetGlyph(c, size);
            m.advance = m.glyph->advance;
        } else {
            m.advance = IsCjk(c) ? size : size / 2;
        }
        return m;
    };

    size_t i = 0;
    // The <= gives one more round when i equals the size, so empty text yields one empty line and
    // "a\n" yields two lines. lines is therefore never empty, which the block height relies on.
    while (i <= chars.size()) {
        // One paragraph up to the next line feed.
        size_t end = i;
        while (end < chars.size() && chars[end].code != '\n') ++end;
        // Kerning and wrapping below start at this index and so do not reach back across a line
        // feed.
        size_t base = printed.size();
        for (size_t k = i; k < end; ++k) {
            if (chars[k].code == '\r') continue;
            printed.push_back(chars[k]);
            metric.push_back(measure(chars[k].code));
        }
        // Kerning folds into the left character's advance.
        if (font)
            for (size_t k = base; k + 1 < printed.size(); ++k)
                metric[k].advance += font->Kerning(printed[k].code, printed[k + 1].code, size);

        size_t lineStart = base;
        int width = 0;
        size_t k = base;
        while (k < printed.size()) {
            int adv = metric[k].advance;
            // The k > lineStart test leaves at least one character on a line, so the loop advances
            // even in a very narrow rectangle. Blanks may run over the edge. With a width of 50
            // and advances of 10, "abc defg" overflows at 'e' (50 + 10), backs up to 'd' and ends
            // the line after the blank; 'd' is then measured again on the new line.
            if (maxWidth > 0 && k > lineStart && !IsBlank(printed[k].code) && float(width + adv) > maxWidth) {
                // Back up to the last place a line may start; a word longer than the line breaks where it overflows.
                size_t brk = k;
                while (brk > lineStart && !CanBreakBefore(printed, brk)) --brk;
                if (brk == lineStart) brk = k;
                lines.push_back({lineStart, brk, 0});
                lineStart = brk;
                width = 0;
                k = brk;
                continue;
            }
            width += adv;
            ++k;
        }
        lines.push_back({lineStart, printed.size(), 0});
        i = end + 1;
    }

    // Widths without the blanks a line ends on, so alignment ignores them.
    int widest = 0;
    for (Line& l : lines) {
        // Only the measured width is trimmed; l.end keeps the blanks, so they still get their
        // entries.
        size_t e = l.end;
        while (e > l.begin && IsBlank(printed[e - 1].code)) --e;
        int w = 0;
        for (size_t k = l.begin; k < e; ++k) w += metric[k].advance;
        l.width = w;
        widest = std::max(widest, w);
    }

    // Rounding once here keeps the baselines evenly spaced: a skip of 33 at spacing 1.1 gives 36
    // for each line.
    const float lineHeight = std::round(float(fm.lineSkip) * style.lineSpacing);
    const float blockHeight = float(fm.ascent + fm.descent) + lineHeight * float(lines.size() - 1);
    float top = rect.yMax();
    if (style.vertical == VerticalAlign::Middle) top = rect.center().y + blockHeight * 0.5f;
    else if (style.vertical == VerticalAlign::Bottom) top = rect.yMin() + blockHeight;

    out.glyphs.reserve(printed.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = rect.xMin();
        if (style.horizontal == HorizontalAlign::Center) x = rect.xMin() + (rect.width - float(l.width)) * 0.5f;
        else if (style.horizontal == HorizontalAlign::Right) x = rect.xMax() - float(l.width);
        // Whole pixels keep glyphs crisp.
        int pen = int(std::round(x));
        // y grows upward, so the first baseline lies one ascent below the top and later lines
        // subtract from it.
        int baseline = int(std::round(top - float(fm.ascent) - lineHeight * float(li)));
        for (size_t k = l.begin; k < l.end; ++k) {
            GlyphQuad q;
            q.codePoint = printed[k].code;
            q.color = printed[k].color;
            q.line = int(li);
            const Glyph* g = metric[k].glyph;
            q.missing = g ? g->missing : false;
            // A glyph without a page or width still gets an entry, so quads stay one to one with
            // the printed characters.
            if (g && g->page && g->width > 0) {
                // g->top counts up from the baseline: with the baseline at 100, top 20 and height
                // 24, the quad's lower edge is at 76.
                q.rect = Rect(float(pen + g->left), float(baseline + g->top - g->height), float(g->width), float(g->height));
                q.uv = g->uv;
                q.texture = g->page;
            } else {
                q.rect = Rect(float(pen), float(baseline), float(metric[k].advance), 0);
            }
            out.glyphs.push_back(q);
            pen += metric[k].advance;
        }
    }
    out.lineCount = int(lines.size());
    out.preferredSize = Vector2(float(widest), blockHeight);
    return out;
}

}  // namespace engine
