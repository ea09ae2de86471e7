#pragma once
// Texts on screen that do not show all their letters: the box truncates lines, or a text that
// does not wrap runs out of its box. Needs the real font's measurer (OffscreenShot installs it).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

inline std::vector<std::string> CutTexts(const engine::GameObject* root) {
    std::vector<std::string> cut;
    if (!root) return cut;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
        if (!t->isActiveAndEnabled() || t->text().empty()) continue;
        int letters = 0;
        for (const auto& run : engine::TextMarkup::ParseRuns(t->text()))
            for (char32_t c : engine::Utf8::Decode(run.text))
                if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != 0x3000) ++letters;
        auto* rt = static_cast<engine::RectTransform*>(t->transform());
        bool shown = int(t->LayoutGlyphs().size()) >= letters;
        bool fits = t->horizontalOverflow == engine::Text::HorizontalWrapMode::Wrap || t->preferredWidth() <= rt->rect().width + 0.5f;
        if (!shown || !fits) cut.push_back(t->gameObject()->name() + ": \"" + t->text() + "\"");
    }
    return cut;
}
