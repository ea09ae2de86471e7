/*
 * Keeps an editable string and turns key events into changes to it. While focused_ is set,
 * Update() passes typed text through Filter() and hands the result to Set(), which cuts it to the
 * limit, refreshes the display and reports a change. Selection or a click starts an edit and saves
 * original_ for Escape; the ways out meet in DeactivateInputField().
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/text/Utf8.h"

namespace engine {

// Returns the part of typed that may be appended. A negative room means no limit, and dropped
// characters use up no room: with room 2, "abc" gives "ab".
std::string InputField::Filter(std::string_view typed, int room) const {
    std::string out;
    int added = 0;
    bool hasDot = text_.find('.') != std::string::npos;
    for (size_t i = 0; i < typed.size();) {
        if (room >= 0 && added >= room) break;
        char32_t cp = Utf8::Next(typed, i);
        if (cp == '\r') cp = '\n';
        if (cp == '\n' && lineType == LineType::SingleLine) continue;
        if ((cp < 0x20 && cp != '\n') || cp == 0x7F) continue;
        if (contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber) {
            bool digit = cp >= '0' && cp <= '9';
            bool sign = cp == '-' && text_.empty() && out.empty();
            bool dot = contentType == ContentType::DecimalNumber && cp == '.' && !hasDot;
            if (!digit && !sign && !dot) continue;
            // text_ stays the same during the loop, so a second dot in one input is caught here:
            // "1.2.3" becomes "1.23".
            if (dot) hasDot = true;
        }
        Utf8::Append(out, cp);
        ++added;
    }
    return out;
}

void InputField::Set(std::string t, bool notify) {
    if (characterLimit > 0 && Utf8::Length(t) > characterLimit) t = Utf8::Substring(t, 0, characterLimit);
    // Compared after the cut, so a difference beyond the limit raises no event.
    bool changed = t != text_;
    text_ = std::move(t);
    Show();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

void InputField::Show() {
    if (auto* tc = textComponent.get()) {
        tc->supportRichText = false;  // what is typed is shown as typed
        tc->SetText(text_);
    }
    if (auto* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

void InputField::Start() { Show(); }

void InputField::ActivateInputField() {
    // Returning early during an edit keeps original_ from being overwritten with half-edited text.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler or deselection that calls back in returns at once and
    // onEndEdit fires once per edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    for (const KeyEvent& k : Input::keyEvents()) {
        // An earlier key in this batch, or a handler it ran, may have ended the edit.
        if (!focused_) break;
        if (k.kind == KeyEvent::Text) {
            if (readOnly) continue;
            int room = characterLimit > 0 ? characterLimit - Utf8::Length(text_) : -1;
            std::string add = Filter(k.text, room);
            if (!add.empty()) Set(text_ + add, true);
        } else if (k.kind == KeyEvent::Down) {
            if (k.key == "backspace" && !readOnly) {
                if (!text_.empty()) Set(Utf8::DropLast(text_), true);
            } else if (k.key == "return") {
                if (lineType == LineType::MultiLineNewline) {
                    if (!readOnly && (characterLimit <= 0 || Utf8::Length(text_) < characterLimit)) Set(text_ + "\n", true);
                } else {
                    DeactivateInputField();
                    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
                }
            } else if (k.key == "escape") {
                // Restored before ending, so onEndEdit carries the restored text.
                Set(original_, true);
                DeactivateInputField();
                if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
            }
        }
    }
}

std::string InputField::Describe() const {
    return "text=\"" + text_ + "\"" + (focused_ ? " focused" : "");
}

}  // namespace engine
