#pragma once
// A one-line (or multi-line) text entry. Selecting it (pressing it) starts editing; typed text
// comes from Input's key events: UTF-8 text is appended, Backspace drops the last code point,
// Enter ends editing (a new line in multi-line mode), Escape restores the text from before the
// edit and ends it. Leaving it (deselection) ends editing too. onEndEdit fires at every end.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // code points; 0 is no limit
    LineType lineType = LineType::SingleLine;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); notifies when it changed.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    std::string Describe() const override;

private:
    std::string Filter(std::string_view typed, int room) const;
    void Show();
    void Set(std::string t, bool notify);
    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace engine
