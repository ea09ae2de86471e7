/*
 * Checks the fit of the dialog layers to the screen and the camera scaling for tall screens. Fit
 * sets a screen size and safe area, rebuilds the layers and opens a panel with corner boxes, whose
 * screen rectangles are then compared with the safe area. The camera cases call the static size
 * functions directly, then let a CameraAdjust component change a bound size through a pair of
 * callbacks.
 */
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/screen/ScreenFit.h"
#include "framework/panels/DialogFixture.h"

using engine::GameObject;
using engine::Rect;

// A panel filling the panel layer with a 100×100 box pinned into each of its corners.
class ScreenFitTest : public DialogTest {
protected:
    struct Size { int w, h; Rect safe; };

    // Order matters: the screen values come first, then the resets, then the old layer is
    // destroyed and a frame run before the new one is built. Each call replaces panel, so pointers
    // into the previous layer are dead afterwards.
    void Fit(const Size& s) {
        engine::Screen::SetSize(s.w, s.h);
        engine::Screen::SetSafeArea(s.safe);
        FrameWork::Utils::ResetMatchSceenAdjustor();
        ResetManagers();
        engine::Object::Destroy(dialog);
        Frames(1);
        dialog = FrameWork::BuildDialogHierarchy();
        world.resources().RegisterTemplate("Prefabs/Dialog/RankPanel", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>()->Stretch();
            const engine::Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const char* names[] = {"LL", "UL", "UR", "LR"};
            for (int i = 0; i < 4; ++i) {
                GameObject* g = engine::UI::CreateImage(names[i], &root, "UI/Solid/#3A7BFF", {100, 100})->gameObject();
                RT(g)->SetAnchors(corners[i], corners[i]);
                RT(g)->SetPivot(corners[i]);
                RT(g)->SetAnchoredPosition({0, 0});
            }
        });
        panel = UIMgr::Instance()->OpenUI("RankPanel", false, false);
        Frames(2);  // the safe-area layers' Start, then a layout pass
    }
    Rect ScreenRectOf(const char* name) { return *engine::UI::ScreenRect(panel->FindChild(name)); }

    GameObject* panel = nullptr;
};

TEST_F(ScreenFitTest, CornersSitInTheSafeAreaAndTheCanvasMatchesTheWidth) {
    const Size sizes[] = {
        {750, 1334, Rect(0, 0, 750, 1334)},
        {1080, 2400, Rect(0, 66, 1080, 2400 - 66 - 132)},  // a notch at the top, a home bar below
        {1536, 2048, Rect(0, 40, 1536, 2048 - 80)},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Fit(s);
        auto* scaler = Find("Dialog/DialogRoot")->GetComponent<engine::CanvasScaler>();
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f) << "portrait: match the width";
        EXPECT_EQ(Find("Dialog/TipDialogRoot")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 0.0f);
        float scale = float(s.w) / 750.0f;
        EXPECT_NEAR(Find("Dialog/DialogRoot")->GetComponent<engine::Canvas>()->scaleFactor(), scale, 1e-4f);

        // At width 1080 the scale is 1.44, so the box is 144 pixels; the tolerance is in pixels
        // too.
        float box = 100 * scale, tol = 0.05f;
        Rect ll = ScreenRectOf("LL"), ul = ScreenRectOf("UL"), ur = ScreenRectOf("UR"), lr = ScreenRectOf("LR");
        EXPECT_NEAR(ll.x, s.safe.xMin(), tol);
        EXPECT_NEAR(ll.y, s.safe.yMin(), tol);
        EXPECT_NEAR(ul.x, s.safe.xMin(), tol);
        EXPECT_NEAR(ul.yMax(), s.safe.yMax(), tol);
        EXPECT_NEAR(ur.xMax(), s.safe.xMax(), tol);
        EXPECT_NEAR(ur.yMax(), s.safe.yMax(), tol);
        EXPECT_NEAR(lr.xMax(), s.safe.xMax(), tol);
        EXPECT_NEAR(lr.y, s.safe.yMin(), tol);
        EXPECT_NEAR(ll.width, box, tol);
        EXPECT_NEAR(ur.height, box, tol);
    }
}

TEST_F(ScreenFitTest, ALandscapeScreenMatchesTheHeightAndSafeAreaAnchorsFollowTheNotch) {
    Fit({1920, 1080, Rect(0, 0, 1920, 1080)});
    EXPECT_EQ(Find("Dialog/DialogRoot")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.0f);

    Fit({1080, 2340, Rect(0, 0, 1080, 2238)});
    auto* layer = RT(Find("Dialog/DialogRoot/NormalUI"));
    EXPECT_EQ(layer->anchorMin(), engine::Vector2(0, 0));
    // The top 102 rows lie outside the safe area, so the layer's upper anchor stops at 2238 /
    // 2340, about 0.956.
    EXPECT_FLOAT_EQ(layer->anchorMax().y, 2238.0f / 2340.0f);
    EXPECT_FLOAT_EQ(layer->anchorMax().x, 1.0f);
}

TEST(CameraAdjustTest, TallerScreensShowProportionallyMoreHeight) {
    struct Case { int w, h; float design; };
    for (Case c : {Case{750, 1334, 1334}, Case{1080, 1920, 1334}, Case{1080, 2340, 1625}, Case{1080, 2400, 1667},
                   Case{1536, 2048, 1334}}) {
        // The height is what a 750 wide view needs, rounded, but not under 1334: 750 * 2400 / 1080
        // is 1666.7 and gives 1667, while 1536x2048 would need 1000 and gets 1334.
        EXPECT_EQ(CameraAdjust::DesignHeight(c.w, c.h), c.design) << c.w << "x" << c.h;
    }
    // The factors are the design heights over 1334: 1625 / 1334 here and 1667 / 1334 below.
    EXPECT_NEAR(CameraAdjust::SizeFactor(1080, 2340), 1.2181f, 1e-4f);
    EXPECT_NEAR(CameraAdjust::SizeFactor(1080, 2400), 1.2496f, 1e-4f);
}

class CameraAdjustStartTest : public DialogTest {};

TEST_F(CameraAdjustStartTest, ScalesTheBoundCameraOnceWhenItStarts) {
    engine::Screen::SetSize(1080, 2400);
    float size = 10;
    auto* adjust = GameObject::Create("MainCamera")->AddComponent<CameraAdjust>();
    // Both callbacks are bound before the first frame, as the component uses them when it starts.
    adjust->getOrthographicSize = [&] { return size; };
    adjust->setOrthographicSize = [&](float s) { size = s; };
    Frames(3);
    // Three frames have run, so a factor applied on each would give about 19.5 instead of 12.5.
    EXPECT_NEAR(size, 10 * 1667.0f / 1334.0f, 1e-4f);
}
