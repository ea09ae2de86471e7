#pragma once
// Typing text out a character at a time: characters are UTF-8 code points, and colour markup
// (<color=#RRGGBB>, <color="#RRGGBB">, </color>) is never cut or counted.
#include <string>
#include <string_view>

namespace engine {

class TextTyping {
public:
    // Visible characters: code points outside colour tags.
    static int VisibleLength(std::string_view text);
    // The first count visible characters with the tags among them; colour tags opened in that
    // part are closed at its end, so the prefix is well-formed markup.
    static std::string Prefix(std::string_view text, int count);
};

}  // namespace engine
