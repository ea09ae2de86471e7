/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by code point, not byte.
 * Decode, Length and Substring all step through Next, so they agree on character boundaries even
 * in malformed input.
 */
#include "engine/ui/Utf8.h"

namespace engine::Utf8 {

// Needs i < s.size(). Moves i on by at least one byte, so callers' loops end; a malformed or
// cut-off sequence gives U+FFFD and uses up one byte.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) { ++i; return c; }
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size()) { ++i; return 0xFFFD; }
    // The mask keeps the lead byte's payload bits: 5, 4 or 3 for one, two or three extra bytes. E2
    // 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = byte(i + size_t(k));
        if ((d & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    // The byte count is an upper bound, since each code point takes at least one byte.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

std::string Encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) Append(out, c);
    return out;
}

int Length(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

// A negative count means up to the end, and a start past the end gives an empty string. Bytes are
// copied as they are, so malformed ones survive.
std::string Substring(std::string_view s, int start, int count) {
    size_t i = 0;
    int k = 0;
    while (i < s.size() && k < start) { Next(s, i); ++k; }
    size_t from = i;
    if (count < 0) return std::string(s.substr(from));
    k = 0;
    while (i < s.size() && k < count) { Next(s, i); ++k; }
    return std::string(s.substr(from, i - from));
}

std::string DropLast(std::string_view s) {
    int n = Length(s);
    return n == 0 ? std::string() : Substring(s, 0, n - 1);
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine::Utf8
