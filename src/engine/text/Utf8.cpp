/*
 * Converts between UTF-8 bytes and code points. Next is the one decoder: decoding, counting and
 * slicing all step through the string with it, so they agree on the length of a malformed string.
 * Append is the matching encoder.
 */
#include "engine/text/Utf8.h"

namespace engine::Utf8 {

char32_t Next(std::string_view s, size_t& i) {
    // i must be below s.size(), since the byte is read without a check.
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte, an invalid lead or a sequence cut off by the end uses up one
    // byte, so decoding resumes at the next one.
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte gives the top bits and each further byte six more: E4 B8 AD goes 0x4, 0x138,
    // 0x4E2D.
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    i += len;
    // The minimum rejects overlong forms, such as C0 80 for 0. The whole sequence is already
    // passed here and gives a single U+FFFD.
    if (c < minimum[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
    return out;
}

void Append(std::string& out, char32_t c) {
    // Values that UTF-8 cannot carry are replaced, so Next accepts whatever is written here.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string Encode(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) Append(out, c);
    return out;
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

std::string Substring(std::string_view s, size_t start, size_t count) {
    size_t i = 0, index = 0;
    while (i < s.size() && index < start) {
        Next(s, i);
        ++index;
    }
    // The original bytes are sliced, so malformed ones are copied unchanged. A start past the end
    // gives an empty string.
    size_t from = i;
    for (size_t k = 0; i < s.size() && k < count; ++k) Next(s, i);
    return std::string(s.substr(from, i - from));
}

std::string DropLast(std::string_view s) {
    size_t n = CodePointCount(s);
    return n == 0 ? std::string() : Substring(s, 0, n - 1);
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine::Utf8
