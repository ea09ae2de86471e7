/*
 * Checks where rects end up: canvas scaling on several screens, anchors and offsets, re-parenting,
 * rotated rects, and the layout groups with the content fitter. The tests set up rects with Box,
 * change them, and compare sizes and positions with values worked out by hand. Layout groups are
 * given a frame to arrange their children, whose places are then read through TopLeftOf, measured
 * from the group's top-left corner.
 */
#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "UiFixture.h"

using namespace engine;

class UiLayout : public UiTest {};

TEST_F(UiLayout, ScalerFactorAndAnchoredRectsAcrossScreens) {
    // Screen size in pixels, the width-to-height match weight and the expected scale. The
    // reference is 750×1334: on 1080×2400 a match of 0 gives 1080 / 750 = 1.44, a match of 1 gives
    // 2400 / 1334 = 1.799, and 0.5 gives their geometric mean, about 1.6096.
    struct Case { int w, h; float match, scale; };
    const Case cases[] = {
        {750, 1334, 0.0f, 1.0f},     {750, 1334, 1.0f, 1.0f},
        {1080, 2400, 0.0f, 1.44f},   {1080, 2400, 1.0f, 1.79910f}, {1080, 2400, 0.5f, 1.60958f},
        {1536, 2048, 0.0f, 2.048f},  {1536, 2048, 1.0f, 1.53523f}, {1536, 2048, 0.5f, 1.77320f},
    };
    // A bar stretched along the top and a button pinned 20 units in from the lower right.
    auto* bar = Box("Bar", {0, 0}, {0, 100});
    RT(bar)->SetAnchors({0, 1}, {1, 1});
    RT(bar)->SetPivot({0.5f, 1});
    RT(bar)->SetAnchoredPosition({0, 0});
    auto* btn = Box("Btn", {0, 0}, {200, 80});
    RT(btn)->SetAnchors({1, 0}, {1, 0});
    RT(btn)->SetPivot({1, 0});
    RT(btn)->SetAnchoredPosition({-20, 20});
    // The same bar and button go through all the screens, so their rects must be worked out again
    // whenever the size or the match changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Frames(1);
        Canvas::ForceUpdateCanvases();
        float s = canvas->scaleFactor();
        EXPECT_NEAR(s, c.scale, 1e-3f);
        // The root is the screen measured in canvas units: 1080×2400 at 1.44 makes it 750 wide and
        // about 1666.7 high.
        Rect cr = RT(Root())->rect();
        EXPECT_NEAR(cr.width, float(c.w) / s, 1e-2f);
        EXPECT_NEAR(cr.height, float(c.h) / s, 1e-2f);
        // Screen y grows upwards, so yMax is the bar's top edge. At a scale of 1.44 its 100 units
        // are 144 pixels.
        Rect b = *UI::ScreenRect(bar->gameObject());
        EXPECT_NEAR(b.xMin(), 0, 0.05f);
        EXPECT_NEAR(b.xMax(), float(c.w), 0.05f);
        EXPECT_NEAR(b.yMax(), float(c.h), 0.05f);
        EXPECT_NEAR(b.height, 100 * s, 0.05f);
        // At a scale of 1.44 the 20-unit margins are 28.8 pixels, which puts the right edge at
        // 1051.2 on a 1080-pixel screen.
        Rect k = *UI::ScreenRect(btn->gameObject());
        EXPECT_NEAR(k.xMax(), float(c.w) - 20 * s, 0.05f);
        EXPECT_NEAR(k.yMin(), 20 * s, 0.05f);
        EXPECT_NEAR(k.width, 200 * s, 0.05f);
    }
}

TEST_F(UiLayout, OffsetsDirectMovesAndReparenting) {
    auto* panel = Box("Panel", {0, 0}, {400, 300});
    auto* child = Box("Child", {0, 0}, {0, 0}, panel->gameObject());
    RT(child)->Stretch();
    // Offsets run from the anchors to the rect's corners, so the upper right one is negative for
    // an inset. The size is 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
    RT(child)->SetOffsetMin({10, 20});
    RT(child)->SetOffsetMax({-30, -40});
    Rect r = RT(child)->rect();
    EXPECT_FLOAT_EQ(r.width, 360);
    EXPECT_FLOAT_EQ(r.height, 240);
    EXPECT_EQ(RT(child)->offsetMin(), Vector2(10, 20));
    // Centre of the inset rect in the panel: ((10 - 30) / 2, (20 - 40) / 2).
    EXPECT_EQ(RT(child)->anchoredPosition(), Vector2(-10, -10));

    // Pinned to the panel's right edge: resizing the panel moves it.
    auto* pin = Box("Pin", {0, 0}, {50, 50}, panel->gameObject());
    RT(pin)->SetAnchors({1, 0.5f}, {1, 0.5f});
    RT(pin)->SetAnchoredPosition({-25, 0});
    // The panel's right edge is at 200 in its own space, and 200 - 25 = 175. At a width of 600 the
    // edge moves to 300 and the pin to 275, with no frame run in between.
    EXPECT_NEAR(RT(pin)->localPosition().x, 175, 1e-4f);
    RT(panel)->SetSizeDelta({600, 300});
    EXPECT_NEAR(RT(pin)->localPosition().x, 275, 1e-4f);

    // A direct move of the transform (a tween) is adopted into anchoredPosition.
    RT(pin)->SetLocalPosition({200, 10, 0});
    // Measured from the right edge at 300: 200 - 300 = -100.
    EXPECT_EQ(RT(pin)->anchoredPosition(), Vector2(-100, 10));
    Frames(1);
    // The next frame must not put the pin back to the 275 it had before the move.
    EXPECT_NEAR(RT(pin)->localPosition().x, 200, 1e-4f);

    // Re-parenting with local values kept keeps the anchored position in the new parent.
    auto* other = Box("Other", {100, 100}, {200, 200});
    pin->gameObject()->SetParent(other->gameObject(), false);
    Frames(1);
    EXPECT_EQ(RT(pin)->anchoredPosition(), Vector2(-100, 10));
    EXPECT_NEAR(RT(pin)->localPosition().x, 0, 1e-4f);  // 100 (right edge) - 100
    // ... and keeping the world position keeps it on screen.
    Vector3 before = RT(pin)->position();
    // Here the anchored position has to change so that the world position can stay, the reverse of
    // the case above.
    pin->gameObject()->SetParent(panel->gameObject(), true);
    Frames(1);
    EXPECT_EQ(RT(pin)->position(), before);
}

TEST_F(UiLayout, ScreenPointToLocalPointAndContainsOnRotatedRect) {
    auto* img = Box("R", {100, 0}, {200, 100});
    // Turned by 90° about its centre at (100, 0), the 200×100 image covers x 50 to 150 and y -100
    // to 100.
    RT(img)->SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    Vector2 local;
    // Rotated 90°: its local +x points up on screen.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(img), Screen({100, 50}), nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Inside only because of the turn: unrotated, the image would end at y 50. The next point is
    // the reverse, within the unrotated width but past the turned edge at 150.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RT(img), Screen({100, 90})));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(img), Screen({190, 0})));
}

class UiLayoutGroups : public UiTest {
protected:
    GameObject* Group(Vector2 size) { return Box("Group", {0, 0}, size)->gameObject(); }
    Vector2 TopLeftOf(Image* img) {  // in the group's rect, from its top-left corner
        auto* parent = static_cast<RectTransform*>(RT(img)->parent());
        Rect pr = parent->rect();
        auto c = RT(img)->GetLocalCorners();
        Vector3 p = RT(img)->localPosition();
        // Corner 1 is the top-left one, relative to the child's pivot; adding the local position
        // brings it into the parent's space, which holds while the child is neither rotated nor
        // scaled. The result's y counts downwards. In a 400×600 group a corner at (-195, 280)
        // gives (5, 20).
        return {p.x + c[1].x - pr.xMin(), pr.yMax() - (p.y + c[1].y)};
    }
};

TEST_F(UiLayoutGroups, VerticalFollowsSiblingOrderWithPaddingSpacingAndAlignment) {
    GameObject* g = Group({400, 600});
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: 5 on the left and 20 at the top.
    v->padding = {5, 0, 20, 0};
    v->spacing = 10;
    // With expansion off, the children keep their own sizes and stack from the top.
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    Image* a = Box("A", {0, 0}, {100, 50}, g);
    Image* b = Box("B", {0, 0}, {200, 30}, g);
    Image* hidden = Box("Hidden", {0, 0}, {100, 100}, g);
    hidden->gameObject()->SetActive(false);
    Image* c = Box("C", {0, 0}, {150, 40}, g);
    Frames(1);
    EXPECT_EQ(TopLeftOf(a), Vector2(5, 20));
    // 20 + 50 + 10 = 80, and C follows at 80 + 30 + 10 = 120. The inactive child takes neither
    // room nor spacing, or C would start 110 lower.
    EXPECT_EQ(TopLeftOf(b), Vector2(5, 80));
    EXPECT_EQ(TopLeftOf(c), Vector2(5, 120));
    RT(c)->SetAsFirstSibling();
    v->childAlignment = TextAnchor::UpperCenter;
    Frames(1);
    // Centred in the 395 units left of the 400 after the padding. A now comes second, at 20 + 40 +
    // 10 = 70.
    EXPECT_EQ(TopLeftOf(c), Vector2(5 + (395 - 150) / 2.0f, 20));
    EXPECT_EQ(TopLeftOf(a), Vector2(5 + (395 - 100) / 2.0f, 70));
}

TEST_F(UiLayoutGroups, HorizontalControlledSizesExpandToFill) {
    GameObject* g = Group({330, 100});
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 15;
    // The group now sets the children's sizes, and their 10×10 gives way to an even share: (330 -
    // 2 * 15) / 3 = 100 wide, starting at 0, 115 and 230, and the full height of 100.
    h->childControlWidth = h->childControlHeight = true;
    std::vector<Image*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Box("K" + std::to_string(i), {0, 0}, {10, 10}, g));
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Rect r = RT(kids[size_t(i)])->rect();
        EXPECT_FLOAT_EQ(r.width, 100);
        EXPECT_FLOAT_EQ(r.height, 100);
        EXPECT_NEAR(TopLeftOf(kids[size_t(i)]).x, 115.0f * float(i), 1e-3f);
    }
}

TEST_F(UiLayoutGroups, GridWithFixedColumnsAndFitterSizesToContent) {
    GameObject* g = Group({500, 100});
    auto* grid = g->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* fit = g->AddComponent<ContentSizeFitter>();
    // Makes the group's height follow the grid, replacing the 100 it was created with.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Image*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("C" + std::to_string(i), {0, 0}, {1, 1}, g));
    Frames(1);
    // Five cells in two columns need three rows: 3 * 80 + 2 * 20 = 280.
    EXPECT_FLOAT_EQ(RT(g)->rect().height, 3 * 80 + 2 * 20);
    EXPECT_EQ(TopLeftOf(cells[0]), Vector2(0, 0));
    EXPECT_EQ(TopLeftOf(cells[1]), Vector2(110, 0));
    // The fifth cell starts the third row, two steps of 80 + 20 down.
    EXPECT_EQ(TopLeftOf(cells[4]), Vector2(0, 200));
    // The grid gives its cells cellSize whatever size they were created with, here 1×1.
    EXPECT_FLOAT_EQ(RT(cells[3])->rect().width, 100);
}
