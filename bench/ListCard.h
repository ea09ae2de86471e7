#pragma once
// The list card the interface benchmarks measure: 100 rows in a vertical layout group, each a
// horizontal group of an icon and a marked-up label (200 widgets).
#include <string>

#include "content/GameSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace bench {

struct ListLook {
    float rowHeight = 60;
    int fontSize = 28;
    std::string caption = "Task reward";
};

inline engine::GameObject* BuildListCard(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                         const ListLook& look = {}) {
    using namespace engine;
    static const bool sprites = (RegisterGameSprites(), true);  // the game's looks, as at its start
    (void)sprites;
    GameObject* card = UI::CreateImage(name, parent, sprite, {700, 1200})->gameObject();
    auto* v = card->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    v->padding = {12, 12, 12, 12};
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    float inner = look.rowHeight * 0.8f;  // icon and label height
    for (int i = 0; i < 100; ++i) {
        GameObject* row = UI::CreateUIObject("Row" + std::to_string(i), card);
        static_cast<RectTransform*>(row->transform())->SetSizeDelta({0, look.rowHeight});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 10;
        h->childForceExpandWidth = false;
        UI::CreateImage("Icon", row, "UI/Icon/Coin", {48, inner});
        UI::CreateText("Label", row, look.caption + " <color=#FFB300>+" + std::to_string(i * 10) + "</color>", look.fontSize,
                       {400, inner});
    }
    return card;
}

}  // namespace bench
