#pragma once
// Inline colour markup: <color=#RRGGBB>...</color>, also quoted (<color="#RRGGBB">) and with an
// alpha byte (#RRGGBBAA). Runs nest. A tag that does not parse, or a </color> with nothing open,
// stays in the text as written; a run left open goes to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct StyledChar {
    char32_t code;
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
};

}  // namespace engine
