#include <gtest/gtest.h>

#include <cstdio>

#include "GLTestSupport.h"
#include "RenderTestScene.h"
#include "engine/render/Screenshot.h"

using namespace engine;
using namespace arena_test;

namespace {

class SceneRenderTest : public GLTest {
protected:
    void RenderAt(int w, int h) {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "no CJK font: install fonts-wqy-microhei";
        scene.Layout(w, h, font.get());
        scene.Draw(*device);
        Read();
        ASSERT_EQ(width, w);
        ASSERT_EQ(height, h);
        // Set to look at what the test saw.
        if (const char* dir = std::getenv("ARENA_SCREENSHOT_DIR"))
            SavePng(std::string(dir) + "/render_scene_" + std::to_string(w) + ".png", width, height, pixels);
    }

    int CountNear(const Rect& r, Color c, float tol) const {
        int n = 0;
        for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
            for (int x = int(r.xMin()); x < int(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Near(At(x, y), c, tol)) ++n;
        return n;
    }

    std::shared_ptr<Font> font;
    RenderTestScene scene;
};

TEST_F(SceneRenderTest, DrawsTheWorldAndTheInterfaceWhereTheyBelong) {
    RenderAt(375, 667);

    // The box: lit red under its projected centre.
    Vector3 ndc = (scene.proj * scene.view * scene.boxModel).MultiplyPoint(Vector3::zero());
    int bx = int((ndc.x * 0.5f + 0.5f) * float(width)), by = int((ndc.y * 0.5f + 0.5f) * float(height));
    Color box = At(bx, by);
    EXPECT_GT(box.r, 0.5f);
    EXPECT_LT(box.g, box.r * 0.5f);
    EXPECT_LT(box.b, box.r * 0.5f);
    // Lit: brighter than ambient alone, so the light reached it.
    EXPECT_GT(box.r, scene.boxColor.r * scene.light.ambient.r + 0.1f);

    // Sky at the very top, water near the bottom edge of the 3D view.
    EXPECT_TRUE(Near(At(width / 2, height - 2), scene.sky, 0.02f));
    Vector3 far = (scene.proj * scene.view).MultiplyPoint({0, 0, 8});
    Color water = At(int((far.x * 0.5f + 0.5f) * float(width)), int((far.y * 0.5f + 0.5f) * float(height)));
    EXPECT_GT(water.b, water.r + 0.2f);

    // The image keeps its orientation: green on top, magenta below.
    Rect ir = scene.imageRect;
    EXPECT_TRUE(Near(At(int(ir.center().x), int(ir.yMax()) - 4), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(int(ir.center().x), int(ir.yMin()) + 4), Color(1, 0, 1)));

    // The bar's fill ends at half its width, within two pixels.
    int row = int(scene.barRect.center().y), lastFill = -1;
    for (int x = int(scene.barRect.xMin()); x < int(scene.barRect.xMax()); ++x)
        if (Near(At(x, row), scene.barFill)) lastFill = x;
    float edge = scene.barRect.xMin() + scene.barRect.width * 0.5f;
    EXPECT_NEAR(float(lastFill + 1), edge, 2.0f);
    EXPECT_TRUE(Near(At(int(edge) + 4, row), scene.barBack));

    // Both texts put white glyph pixels inside their rectangles; each run shows in its colour.
    ASSERT_EQ(scene.latinLayout.glyphs.size(), 11u);
    ASSERT_EQ(scene.chineseLayout.glyphs.size(), 3u);
    EXPECT_GT(CountNear(scene.latinRect, Color::white(), 0.05f), 40);
    EXPECT_GT(CountNear(scene.chineseRect, Color::white(), 0.05f), 20);
    for (int i = 8; i < 11; ++i)  // the dots
        EXPECT_GT(CountNear(scene.latinLayout.glyphs[i].rect, scene.amber, 0.05f), 0) << "dot " << i;
    for (int i = 0; i < 2; ++i) {
        const Rect& r = scene.chineseLayout.glyphs[i].rect;
        EXPECT_TRUE(scene.chineseRect.Contains(r.min()) && scene.chineseRect.Contains(r.max() - Vector2(1, 1)));
        EXPECT_GT(CountNear(r, scene.red, 0.05f), 15) << "glyph " << i;
        EXPECT_EQ(CountNear(r, Color::white(), 0.05f), 0) << "glyph " << i;
    }
    EXPECT_EQ(CountNear(scene.chineseLayout.glyphs[2].rect, scene.red, 0.05f), 0);
    EXPECT_GT(CountNear(scene.chineseLayout.glyphs[2].rect, Color::white(), 0.05f), 15);
}

TEST_F(SceneRenderTest, RendersAtTheReferenceResolutionToo) {
    RenderAt(750, 1334);
    int row = int(scene.barRect.center().y), lastFill = -1;
    for (int x = int(scene.barRect.xMin()); x < int(scene.barRect.xMax()); ++x)
        if (Near(At(x, row), scene.barFill)) lastFill = x;
    EXPECT_NEAR(float(lastFill + 1), scene.barRect.xMin() + scene.barRect.width * 0.5f, 2.0f);
    EXPECT_GT(CountNear(scene.chineseRect, scene.red, 0.05f), 60);
}

}  // namespace
