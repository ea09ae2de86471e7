/*
 * Splits text with inline tags into coloured runs, and cuts it to a visible length without
 * breaking tags. Walk is the single scanner: it asks ReadTag about each '<' and reports plain
 * chunks and accepted tags in order. Parse gathers the chunks into runs, and Strip and
 * VisibleLength build on Parse. TruncateVisible uses Walk directly because it must copy the tags
 * as well.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {
enum class TagKind { None, ColorOpen, ColorClose, Bold, BoldClose, Italic, ItalicClose };

// length includes both angle brackets, so Walk can skip the tag by adding it to its index.
struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;
    Color color;
};

// Ignores case. An unknown name yields nothing, which makes ReadTag reject the tag and leaves it
// visible as text.
std::optional<Color> NamedColor(std::string n) {
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (n == "red") return Color::Hex(0xFF0000);
    if (n == "green") return Color::Hex(0x008000);
    if (n == "lime") return Color::Hex(0x00FF00);
    if (n == "blue") return Color::Hex(0x0000FF);
    if (n == "white") return Color::Hex(0xFFFFFF);
    if (n == "black") return Color::Hex(0x000000);
    if (n == "yellow") return Color::Hex(0xFFFF00);
    if (n == "cyan" || n == "aqua") return Color::Hex(0x00FFFF);
    if (n == "magenta") return Color::Hex(0xFF00FF);
    if (n == "grey" || n == "gray") return Color::Hex(0x808080);
    if (n == "orange") return Color::Hex(0xFFA500);
    if (n == "purple") return Color::Hex(0x800080);
    if (n == "brown") return Color::Hex(0xA52A2A);
    return std::nullopt;
}

// The tag starting at s[i] ('<'), or None.
Tag ReadTag(std::string_view s, size_t i) {
    // The nearest '>' ends the candidate. In "a < b <b>" the first '<' yields the body " b <b",
    // which matches nothing, so Walk steps on and still finds the real tag.
    size_t close = s.find('>', i);
    if (close == std::string_view::npos) return {};
    std::string_view body = s.substr(i + 1, close - i - 1);
    Tag t;
    t.length = close - i + 1;
    if (body == "/color") { t.kind = TagKind::ColorClose; return t; }
    if (body == "b") { t.kind = TagKind::Bold; return t; }
    if (body == "/b") { t.kind = TagKind::BoldClose; return t; }
    if (body == "i") { t.kind = TagKind::Italic; return t; }
    if (body == "/i") { t.kind = TagKind::ItalicClose; return t; }
    if (body.substr(0, 6) != "color=") return {};
    std::string_view v = body.substr(6);
    // Quotes are removed only as a matching pair; the size check keeps a lone quote from being
    // treated as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    std::optional<Color> c = (!v.empty() && v[0] == '#') ? Color::Parse(v) : NamedColor(std::string(v));
    if (!c) return {};
    t.kind = TagKind::ColorOpen;
    t.color = *c;
    return t;
}

// Walks text and calls onText(chunk, colorStack) for plain text and onTag(tagText, kind).
template <class FText, class FTag>
void Walk(std::string_view s, FText onText, FTag onTag) {
    std::vector<Color> stack;
    // plain marks where the text not yet reported begins.
    size_t i = 0, plain = 0;
    auto flush = [&](size_t end) {
        if (end > plain) onText(s.substr(plain, end - plain), stack);
    };
    while (i < s.size()) {
        if (s[i] == '<') {
            Tag t = ReadTag(s, i);
            bool used = false;
            if (t.kind == TagKind::ColorOpen) {
                // Flushing before the stack changes hands the pending text over with the colours
                // that applied to it.
                flush(i);
                stack.push_back(t.color);
                used = true;
            } else if (t.kind == TagKind::ColorClose && !stack.empty()) {
                flush(i);
                stack.pop_back();
                used = true;
            } else if (t.kind != TagKind::None && t.kind != TagKind::ColorClose) {
                // Bold and italic tags are consumed without checking for a partner, so a stray
                // </b> disappears, while a </color> with nothing open stays as text.
                flush(i);
                used = true;
            }
            if (used) {
                onTag(s.substr(i, t.length), t.kind);
                i += t.length;
                plain = i;
                continue;
            }
        }
        // Stepping by bytes is enough: in UTF-8 the byte for '<' never occurs inside a longer
        // character, so chunks are not split within one.
        ++i;
    }
    flush(s.size());
}
}  // namespace

std::vector<TextRun> TextMarkup::Parse(std::string_view s) {
    std::vector<TextRun> runs;
    Walk(
        s,
        [&](std::string_view chunk, const std::vector<Color>& stack) {
            bool has = !stack.empty();
            Color c = has ? stack.back() : Color::white();
            // Joins neighbours of equal colour, so "a<b>b</b>c" arrives as three chunks but leaves
            // as the single run "abc".
            if (!runs.empty() && runs.back().hasColor == has && (!has || runs.back().color == c)) {
                runs.back().text += chunk;
                runs.back().codepoints += Utf8::Length(chunk);
                return;
            }
            runs.push_back({std::string(chunk), Utf8::Length(chunk), has, c});
        },
        [](std::string_view, TagKind) {});
    return runs;
}

std::string TextMarkup::Strip(std::string_view s) {
    std::string out;
    for (auto& r : Parse(s)) out += r.text;
    return out;
}

int TextMarkup::VisibleLength(std::string_view s) {
    int n = 0;
    for (auto& r : Parse(s)) n += r.codepoints;
    return n;
}

// Copies tags and text until the count is used up, then closes what is still open.
// "<color=red>Hello</color>" with 2 copies the tag, notes one closing tag owed, takes "He" and
// stops, giving "<color=red>He</color>". A negative count acts as 0.
std::string TextMarkup::TruncateVisible(std::string_view s, int count) {
    std::string out;
    int left = std::max(0, count);
    std::vector<std::string> open;  // closing tags owed
    bool done = false;
    Walk(
        s,
        [&](std::string_view chunk, const std::vector<Color>&) {
            if (done) return;
            int n = Utf8::Length(chunk);
            if (n <= left) {
                out += chunk;
                left -= n;
            } else {
                out += Utf8::Substring(chunk, 0, left);
                left = 0;
                done = true;
            }
        },
        [&](std::string_view tag, TagKind kind) {
            if (done) return;
            bool opening = kind == TagKind::ColorOpen || kind == TagKind::Bold || kind == TagKind::Italic;
            // With nothing left to show, a new opening tag ends the copy, which avoids an empty
            // pair; closing tags met before that are still copied.
            if (opening && left == 0) { done = true; return; }
            out += tag;
            if (kind == TagKind::ColorOpen) open.push_back("</color>");
            else if (kind == TagKind::Bold) open.push_back("</b>");
            else if (kind == TagKind::Italic) open.push_back("</i>");
            else if (!open.empty()) open.pop_back();
        });
    // Runs backwards so that the innermost tag is closed first.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += *it;
    return out;
}

}  // namespace engine
