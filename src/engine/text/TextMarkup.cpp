#include "engine/text/TextMarkup.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool StartsWith(const std::vector<char32_t>& s, size_t at, std::string_view ascii) {
    if (at + ascii.size() > s.size()) return false;
    for (size_t k = 0; k < ascii.size(); ++k) {
        char32_t c = s[at + k];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != char32_t(ascii[k])) return false;
    }
    return true;
}

// An opening tag at i: its colour and length, or 0 when it is not one.
size_t OpenTag(const std::vector<char32_t>& s, size_t i, Color& out) {
    if (!StartsWith(s, i, "<color=")) return 0;
    size_t j = i + 7;
    bool quoted = j < s.size() && s[j] == '"';
    if (quoted) ++j;
    std::string value;
    while (j < s.size() && s[j] != '>' && s[j] != '"' && value.size() < 10) value += char(s[j] < 0x80 ? s[j] : '?'), ++j;
    if (quoted) {
        if (j >= s.size() || s[j] != '"') return 0;
        ++j;
    }
    if (j >= s.size() || s[j] != '>') return 0;
    if (value.empty() || value[0] != '#') return 0;
    auto c = Color::Parse(value);
    if (!c) return 0;
    out = *c;
    return j + 1 - i;
}

}  // namespace

std::vector<StyledChar> TextMarkup::Parse(std::string_view text, Color base, bool richText) {
    std::vector<char32_t> s = Utf8::Decode(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    std::vector<Color> stack;
    for (size_t i = 0; i < s.size();) {
        if (richText && s[i] == '<') {
            Color c;
            if (size_t n = OpenTag(s, i, c)) {
                stack.push_back(c.WithAlpha(c.a * base.a));
                i += n;
                continue;
            }
            if (!stack.empty() && StartsWith(s, i, "</color>")) {
                stack.pop_back();
                i += 8;
                continue;
            }
        }
        out.push_back({s[i], stack.empty() ? base : stack.back()});
        ++i;
    }
    return out;
}

std::string TextMarkup::Truncate(std::string_view text, size_t count) {
    std::vector<char32_t> s = Utf8::Decode(text);
    std::string out;
    size_t open = 0, printed = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            Color c;
            size_t n = OpenTag(s, i, c);
            if (!n && open > 0 && StartsWith(s, i, "</color>")) n = 8;
            if (n) {
                bool closing = s[i + 1] == '/';
                // Past the cut only closing tags of runs still open matter, and those are added below.
                if (printed >= count) break;
                for (size_t k = 0; k < n; ++k) Utf8::Append(out, s[i + k]);
                closing ? --open : ++open;
                i += n;
                continue;
            }
        }
        if (printed >= count) break;
        Utf8::Append(out, s[i]);
        ++printed;
        ++i;
    }
    for (; open > 0; --open) out += "</color>";
    return out;
}

std::string TextMarkup::Strip(std::string_view text) {
    std::string out;
    for (const StyledChar& c : Parse(text, Color::white())) Utf8::Append(out, c.code);
    return out;
}

}  // namespace engine
