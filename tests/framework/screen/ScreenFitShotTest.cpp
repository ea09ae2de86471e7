// Renders a panel with a box in each corner at three screen sizes, offscreen, writes the
// pictures to the build folder and checks that every box is on screen inside the safe area.
#include <stb_image.h>

#include <filesystem>

#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenFit.h"
#include "framework/panels/DialogFixture.h"

using namespace engine;

namespace {
// The safe rectangle is in screen pixels with y up: Rect(0, 66, 1080, 2202) leaves 66 free at the
// bottom and 132 at the top of a 2400 high screen.
struct Size {
    int w, h;
    Rect safe;
};

// The box colour (#FF3050) at a screen point given with y up.
bool BoxAt(const unsigned char* px, int w, int h, float x, float y) {
    // Image rows run from the top down, so y is flipped: with h 1334, y 50 is row 1283.
    int ix = int(x), iy = h - 1 - int(y);
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return false;
    const unsigned char* p = px + (size_t(iy) * size_t(w) + size_t(ix)) * 4;
    // Ranges leave room for rendering differences. The box colour is 255, 48, 80 and passes; the
    // panel's background, 143, 211, 255, fails on red.
    return p[0] > 200 && p[1] < 90 && p[2] > 50 && p[2] < 120;
}
}  // namespace

class ScreenFitShot : public DialogTest {
protected:
    ScreenFitShot() : DialogTest(false) {}
};

TEST_F(ScreenFitShot, CornerBoxesInsideTheSafeAreaAtThreeSizes) {
    const Size sizes[] = {
        {750, 1334, Rect(0, 0, 750, 1334)},
        {1080, 2400, Rect(0, 66, 1080, 2400 - 66 - 132)},
        {1536, 2048, Rect(0, 40, 1536, 2048 - 80)},
    };
    std::string dir = std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        AppOptions o;
        o.headless = true;
        o.windowWidth = s.w;
        o.windowHeight = s.h;
        Display display(o, true);
        ASSERT_TRUE(display.hasPixels());
        FontTextMeasurer::Install();
        display.renderer().Install(world);
        display.UpdateScreenSize();
        Screen::SetSafeArea(s.safe);
        // The new size and safe area have to be in place before these resets and the rebuild
        // below, or the dialog layer would be fitted to the previous screen.
        FrameWork::Utils::ResetMatchSceenAdjustor();
        ResetManagers();
        // The base class built no layer here, so the first pass has nothing to destroy. Later
        // passes do, and the frame lets the old layer go before a new one with the same names is
        // built.
        if (dialog) Object::Destroy(dialog);
        Frames(1);
        dialog = FrameWork::BuildDialogHierarchy();
        world.resources().RegisterTemplate("Prefabs/Dialog/RankPanel", [](GameObject& root) {
            root.AddComponent<RectTransform>()->Stretch();
            root.AddComponent<Image>()->sprite = "UI/Solid/#8FD3FF";
            const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const char* names[] = {"LL", "UL", "UR", "LR"};
            for (int i = 0; i < 4; ++i) {
                GameObject* g = UI::CreateImage(names[i], &root, "UI/Solid/#FF3050", {100, 100})->gameObject();
                auto* rt = g->GetComponent<RectTransform>();
                // Anchor and pivot share one corner and the offset is zero, so the box touches
                // that corner of the panel from inside.
                rt->SetAnchors(corners[i], corners[i]);
                rt->SetPivot(corners[i]);
                rt->SetAnchoredPosition({0, 0});
            }
            Text* t = UI::CreateText("Title", &root, "四角 Corners", 44, {500, 80});
            t->alignment = TextAnchor::MiddleCenter;
        });
        ASSERT_NE(UIMgr::Instance()->OpenUI("RankPanel", false, false), nullptr);
        Frames(3);
        std::string path = dir + "/fit-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
        display.renderer().Render(Screen::width(), Screen::height());
        ASSERT_TRUE(display.renderer().SaveLastFrame(path));

        int w = 0, h = 0, n = 0;
        // Asking for 4 channels fixes the stride BoxAt relies on, whatever the file holds. The
        // buffer is released at the end of the pass.
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
        // Boxes are 100 units on a 750 wide canvas: at width 1080 a box is 144 pixels and this
        // inset is 72, the middle of the box.
        float in = 100.0f * float(s.w) / 750.0f * 0.5f;  // half a box, in screen pixels
        const Rect& a = s.safe;
        EXPECT_TRUE(BoxAt(px, w, h, a.xMin() + in, a.yMin() + in)) << "lower left";
        EXPECT_TRUE(BoxAt(px, w, h, a.xMin() + in, a.yMax() - in)) << "upper left";
        EXPECT_TRUE(BoxAt(px, w, h, a.xMax() - in, a.yMax() - in)) << "upper right";
        EXPECT_TRUE(BoxAt(px, w, h, a.xMax() - in, a.yMin() + in)) << "lower right";
        // Outside the safe area (the notch and the home bar) nothing of the panel is drawn.
        if (a.yMin() > 2) {
            EXPECT_FALSE(BoxAt(px, w, h, a.xMin() + in, a.yMin() - 2)) << "below the safe area";
        }
        stbi_image_free(px);
    }
}
