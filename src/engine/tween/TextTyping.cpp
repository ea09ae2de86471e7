#include "engine/tween/TextTyping.h"

#include <cstdint>

#include "engine/tween/Tween.h"

namespace engine {

namespace {

// Length in bytes of a colour tag starting at i, or 0. An opening tag counts +1 depth, a
// closing one -1.
size_t TagAt(std::string_view s, size_t i, int& depthChange) {
    if (s[i] != '<') return 0;
    std::string_view rest = s.substr(i);
    if (rest.substr(0, 8) == "</color>") {
        depthChange = -1;
        return 8;
    }
    if (rest.substr(0, 7) == "<color=") {
        size_t end = rest.find('>');
        if (end == std::string_view::npos) return 0;
        // A '<' before the '>' means this was no tag.
        if (rest.substr(1, end - 1).find('<') != std::string_view::npos) return 0;
        depthChange = +1;
        return end + 1;
    }
    return 0;
}

// Bytes of the UTF-8 sequence starting with lead byte c; a stray byte counts as one character.
size_t CodePointLength(std::string_view s, size_t i) {
    auto c = uint8_t(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((uint8_t(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

int TextTyping::VisibleLength(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        int d = 0;
        if (size_t tag = TagAt(text, i, d)) {
            i += tag;
            continue;
        }
        i += CodePointLength(text, i);
        ++n;
    }
    return n;
}

std::string TextTyping::Prefix(std::string_view text, int count) {
    std::string out;
    int shown = 0, depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        int d = 0;
        if (size_t tag = TagAt(text, i, d)) {
            // A tag that opens before the next visible character waits for it.
            if (d > 0 && shown >= count) break;
            if (d < 0 && depth == 0) {  // a stray closing tag stays out
                i += tag;
                continue;
            }
            out.append(text.substr(i, tag));
            depth += d;
            i += tag;
            continue;
        }
        if (shown >= count) break;
        size_t n = CodePointLength(text, i);
        out.append(text.substr(i, n));
        i += n;
        ++shown;
    }
    for (; depth > 0; --depth) out += "</color>";
    return out;
}

namespace {

class TextTweener : public Tween {
public:
    TextTweener(std::function<void(const std::string&)> setter, std::string text, float duration)
        : Tween(duration), setter_(std::move(setter)), text_(std::move(text)), length_(TextTyping::VisibleLength(text_)) {}

protected:
    void Goto(float e, float) override {
        float k = Progress(e);
        k = k < 0 ? 0 : (k > 1 ? 1 : k);
        // A small margin so that float steps land on whole characters.
        int n = int(k * float(length_) + 1e-3f);
        if (n > length_) n = length_;
        if (n == shown_) return;
        shown_ = n;
        setter_(TextTyping::Prefix(text_, n));
    }

private:
    std::function<void(const std::string&)> setter_;
    std::string text_;
    int length_;
    int shown_ = -1;
};

}  // namespace

Tween* Tween::ToText(std::function<void(const std::string&)> setter, std::string text, float duration) {
    return Register(std::make_shared<TextTweener>(std::move(setter), std::move(text), duration));
}

}  // namespace engine
