#pragma once
// UTF-8 by code point: decoding, counting and slicing. Malformed bytes decode as U+FFFD one
// byte at a time, so nothing ever reads past the end.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

// Decodes the code point at s[i] and advances i past it.
char32_t Next(std::string_view s, size_t& i);
void Append(std::string& out, char32_t cp);
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(const std::vector<char32_t>& cps);
int Length(std::string_view s);
// Code points [start, start + count), clamped to the string.
std::string Substring(std::string_view s, int start, int count = -1);
// Drops the last code point (a backspace).
std::string DropLast(std::string_view s);
// Han, kana, hangul and full-width forms: the glyphs that take a whole em.
bool IsWide(char32_t cp);

}  // namespace engine::Utf8
