// Small print on the default 375×667 window, where the interface draws at half its layout size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"
#include "support/OffscreenShot.h"

using namespace engine;

namespace {

// Dark columns of the frame inside r (screen pixels, y up), as runs of adjacent columns.
int InkRuns(const std::vector<uint8_t>& rgba, int width, int height, const Rect& r) {
    int runs = 0;
    bool inRun = false;
    for (int x = int(r.xMin()); x < int(r.xMax()); ++x) {
        bool ink = false;
        for (int y = int(r.yMin()); y < int(r.yMax()) && !ink; ++y) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
            ink = p[0] < 140 && p[1] < 140 && p[2] < 140;
        }
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    return runs;
}

}  // namespace

TEST(SmallText, ThinLettersKeepTheirStemsAtHalfScale) {
    World world;
    OffscreenShot shot(world);
    ASSERT_EQ(Screen::width(), 375);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    UI::CreateImage("Paper", canvas->gameObject(), "UI/Solid/#FFFFFF", {750, 1334});
    // Each letter sits at another fraction of a pixel: a stem stretched between pixel centres
    // went missing at some of them.
    const char* lines[] = {"i i i i i i i i i i", "l l l l l l l l l l"};
    std::vector<Text*> texts;
    for (int k = 0; k < 2; ++k) {
        Text* t = UI::CreateText("Line" + std::to_string(k), canvas->gameObject(), lines[k], 22, {700, 40});
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color::Hex(0x2B3442);
        static_cast<RectTransform*>(t->transform())->SetAnchoredPosition({0.3f * float(k), 200.0f - 80.0f * float(k)});
        texts.push_back(t);
    }
    world.Frame(1.0f / 60);
    shot.display.renderer().Render(Screen::width(), Screen::height());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(shot.display.renderer().device().ReadPixels(rgba, w, h));
    for (int k = 0; k < 2; ++k) {
        auto r = UI::ScreenRect(texts[size_t(k)]->gameObject());
        ASSERT_TRUE(r);
        EXPECT_EQ(InkRuns(rgba, w, h, *r), 10) << lines[k];
    }
}
