#pragma once
// Inline colour markup: <color=#RRGGBB>...</color>, also quoted (<color="#RRGGBB">), with an
// alpha byte (#RRGGBBAA) or a colour name (<color=red>). Runs nest. <b> and <i> are accepted
// and dropped. A tag that does not parse, or a </color> with nothing open, stays in the text as
// written; a run left open goes to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct StyledChar {
    char32_t code;
    Color color;
};

// A run of same-coloured text (tags removed).
struct TextRun {
    std::string text;
    int codepoints = 0;
    bool hasColor = false;  // false: the text's own colour
    Color color;
};

struct TextMarkup {
    // The printed characters with their colours (base where no run applies).
    static std::vector<StyledChar> Parse(std::string_view text, Color base, bool richText = true);
    // The text without its tags.
    static std::string Strip(std::string_view text);
    // The first `count` printed characters with their markup whole: tags before the cut are
    // kept and runs still open there are closed (a typing effect reveals text this way).
    static std::string Truncate(std::string_view text, size_t count);
    static std::string TruncateVisible(std::string_view text, int count) { return Truncate(text, count < 0 ? 0 : size_t(count)); }
    // Runs of same-coloured text in order; empty runs are dropped.
    static std::vector<TextRun> ParseRuns(std::string_view text);
    // Code points a reader sees.
    static int VisibleLength(std::string_view text);
};

}  // namespace engine
