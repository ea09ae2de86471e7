/*
 * Separates inline colour markup from the text it colours. Parse walks the decoded code points
 * with a stack of open colours, whose top colours the next printed character; Strip, ParseRuns and
 * VisibleLength are built on its result. Truncate walks the text itself because it must copy the
 * tags through, but it uses the same tag matchers in the same order, so both have to change
 * together.
 */
#include "engine/text/TextMarkup.h"

#include "engine/text/Utf8.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

// Only the text's letters are folded to lower case, so ascii must be passed in lower case. Text
// that ends too early is no match.
bool StartsWith(const std::vector<char32_t>& s, size_t at, std::string_view ascii) {
    if (at + ascii.size() > s.size()) return false;
    for (size_t k = 0; k < ascii.size(); ++k) {
        char32_t c = s[at + k];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != char32_t(ascii[k])) return false;
    }
    return true;
}

// The comparison is exact: "red" is found, while "Red" gives no colour and leaves its tag in the
// text.
std::optional<Color> NamedColor(const std::string& name) {
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},  {"white", 0xFFFFFF},
        {"black", 0x000000},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
        {"gray", 0x808080},   {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"lime", 0x00FF00},
        {"purple", 0x800080}, {"brown", 0xA52A2A},
    };
    for (auto& [n, rgb] : kNames)
        if (name == n) return Color::Hex(rgb);
    return std::nullopt;
}

// An opening tag at i: its colour and length, or 0 when it is not one.
size_t OpenTag(const std::vector<char32_t>& s, size_t i, Color& out) {
    if (!StartsWith(s, i, "<color=")) return 0;
    size_t j = i + 7;
    bool quoted = j < s.size() && s[j] == '"';
    if (quoted) ++j;
    // The ten character limit covers the longest hex form, #RRGGBBAA, which has nine. A longer
    // value stops the loop before its closing mark and fails the checks below. Characters beyond
    // ASCII become '?' so that each adds one byte.
    std::string value;
    while (j < s.size() && s[j] != '>' && s[j] != '"' && value.size() < 10) value += char(s[j] < 0x80 ? s[j] : '?'), ++j;
    if (quoted) {
        if (j >= s.size() || s[j] != '"') return 0;
        ++j;
    }
    if (j >= s.size() || s[j] != '>') return 0;
    if (value.empty()) return 0;
    std::optional<Color> c = value[0] == '#' ? Color::Parse(value) : NamedColor(value);
    if (!c) return 0;
    out = *c;
    // j stands on the '>', so <color=red> at i = 0 has j = 10 and length 11.
    return j + 1 - i;
}

// <b>, </b>, <i>, </i>: accepted and dropped. Their length, or 0.
size_t StyleTag(const std::vector<char32_t>& s, size_t i) {
    for (std::string_view t : {"<b>", "</b>", "<i>", "</i>"})
        if (StartsWith(s, i, t)) return t.size();
    return 0;
}

}  // namespace

std::vector<StyledChar> TextMarkup::Parse(std::string_view text, Color base, bool richText) {
    std::vector<char32_t> s = Utf8::Decode(text);
    std::vector<StyledChar> out;
    out.reserve(s.size());
    std::vector<Color> stack;
    for (size_t i = 0; i < s.size();) {
        // With richText off no tag is looked for, and markup is printed like other characters.
        if (richText && s[i] == '<') {
            Color c;
            if (size_t n = OpenTag(s, i, c)) {
                // The tag's alpha is scaled by the base alpha, so fading the base also fades
                // coloured runs. An enclosing run has no part in it: the inner colour replaces the
                // outer one.
                stack.push_back(c.WithAlpha(c.a * base.a));
                i += n;
                continue;
            }
            if (!stack.empty() && StartsWith(s, i, "</color>")) {
                stack.pop_back();
                i += 8;
                continue;
            }
            if (size_t n = StyleTag(s, i)) {
                i += n;
                continue;
            }
        }
        out.push_back({s[i], stack.empty() ? base : stack.back()});
        ++i;
    }
    return out;
}

// Copies characters and tags until count characters are out, then closes what is open:
// <color=red>abc</color> cut to 2 gives <color=red>ab</color>. A count of 0 gives an empty string,
// and a run the text never closed gets its closing tag here.
std::string TextMarkup::Truncate(std::string_view text, size_t count) {
    std::vector<char32_t> s = Utf8::Decode(text);
    std::string out;
    size_t open = 0, printed = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            Color c;
            size_t n = OpenTag(s, i, c);
            // 8 is the length of </color>. With nothing open it counts as printed text, just as in
            // Parse.
            if (!n && open > 0 && StartsWith(s, i, "</color>")) n = 8;
            if (size_t st = n ? 0 : StyleTag(s, i)) {
                if (printed >= count) break;
                for (size_t k = 0; k < st; ++k) Utf8::Append(out, s[i + k]);
                i += st;
                continue;
            }
            if (n) {
                // n is set for both kinds of colour tag, so the slash tells them apart.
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

// Parse multiplies each tag's alpha by the base alpha, so the marker colour below has alpha 1 to
// leave the tags' values as written.
std::vector<TextRun> TextMarkup::ParseRuns(std::string_view text) {
    // Characters without a run get a colour no tag can give, so they read as uncoloured.
    const Color none(-1, -1, -1, 1);
    std::vector<TextRun> runs;
    for (const StyledChar& ch : Parse(text, none)) {
        bool coloured = !(ch.color == none);
        // Runs split on colour, not on tags: two adjacent red tags around "a" and "b" give one run
        // "ab" with two code points.
        if (runs.empty() || runs.back().hasColor != coloured || (coloured && !(runs.back().color == ch.color))) {
            TextRun r;
            r.hasColor = coloured;
            if (coloured) r.color = ch.color;
            runs.push_back(r);
        }
        Utf8::Append(runs.back().text, ch.code);
        ++runs.back().codepoints;
    }
    return runs;
}

int TextMarkup::VisibleLength(std::string_view text) { return int(Parse(text, Color::white()).size()); }

}  // namespace engine
