#pragma once
// Inline colour markup: <color=#RRGGBB>…</color>, <color=#RRGGBBAA>, <color="#RRGGBB">,
// <color=red>; <b> and <i> are accepted and dropped. Anything that is not a well-formed tag is
// ordinary text. Tags nest.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;       // UTF-8, tags removed
    int codepoints = 0;
    bool hasColor = false;  // false: the text's own colour
    Color color;
};

struct TextMarkup {
    // Runs of same-coloured text in order; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view text);
    static std::string Strip(std::string_view text);
    // Code points a reader sees.
    static int VisibleLength(std::string_view text);
    // The first `count` visible code points with their tags whole and every open tag closed
    // (for text that types itself out).
    static std::string TruncateVisible(std::string_view text, int count);
};

}  // namespace engine
