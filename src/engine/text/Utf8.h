#pragma once
// UTF-8 helpers: game text is UTF-8 throughout, and lengths and slices count code points.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

// Malformed bytes each decode as U+FFFD, so a bad string still has a stable length.
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t code);
std::string Encode(const std::vector<char32_t>& codes);
size_t CodePointCount(std::string_view text);
inline int Length(std::string_view text) { return int(CodePointCount(text)); }
// Decodes the code point at s[i] and advances i past it (U+FFFD for a malformed byte).
char32_t Next(std::string_view s, size_t& i);
// Drops the last code point (a backspace).
std::string DropLast(std::string_view s);
// Han, kana, hangul and full-width forms: the glyphs that take a whole em.
bool IsWide(char32_t cp);
// count code points from start (clamped to the string).
std::string Substring(std::string_view text, size_t start, size_t count = std::string::npos);

}  // namespace engine::Utf8
