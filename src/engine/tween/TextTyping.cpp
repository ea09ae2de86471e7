/*
 * Forwards length and prefix queries to TextMarkup and builds on them a tween that hands its
 * setter a growing prefix of a fixed string. Eased progress becomes a character count, and the
 * setter runs only when that count changes.
 */
#include "engine/tween/TextTyping.h"

#include "engine/text/TextMarkup.h"

#include <cstdint>

#include "engine/tween/Tween.h"

namespace engine {

int TextTyping::VisibleLength(std::string_view text) { return TextMarkup::VisibleLength(text); }

std::string TextTyping::Prefix(std::string_view text, int count) { return TextMarkup::TruncateVisible(text, count); }

namespace {

class TextTweener : public Tween {
public:
    TextTweener(std::function<void(const std::string&)> setter, std::string text, float duration)
        : Tween(duration), setter_(std::move(setter)), text_(std::move(text)), length_(TextTyping::VisibleLength(text_)) {}

protected:
    void Goto(double e, double) override {
        float k = Progress(e);
        // An ease may overshoot the 0..1 range, which would ask for a negative or too long prefix.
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
    // No real count equals -1, so the first Goto reaches the setter even with an empty prefix.
    int shown_ = -1;
};

}  // namespace

Tween* Tween::ToText(std::function<void(const std::string&)> setter, std::string text, float duration) {
    return Register(std::make_shared<TextTweener>(std::move(setter), std::move(text), duration));
}

}  // namespace engine
