#pragma once
// The match display's text: white (or the given colour) with a dark-blue outline, so it reads
// over sand, water and sky alike. It takes no touches.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

inline engine::Text* HudText(const std::string& name, engine::GameObject* parent, const std::string& text, int size, engine::Vector2 box,
                             engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter, engine::Color c = engine::Color::white(),
                             bool outline = true) {
    auto* t = engine::UI::CreateText(name, parent, text, size, box);
    t->alignment = anchor;
    t->color = c;
    t->raycastTarget = false;
    if (outline) {
        auto* o = t->gameObject()->AddComponent<engine::Outline>();
        o->effectColor = engine::Color::Hex(0x0B3C8C, 0.9f);
        o->effectDistance = {2, -2};
    }
    return t;
}

// A number as the display prints it: whole numbers plain, others with one decimal.
inline std::string HudNumber(float v) {
    float r = std::round(v);
    if (std::fabs(v - r) < 1e-3f) return std::to_string(int(r));
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}
