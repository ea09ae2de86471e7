/*
 * Checks canvas scaling, anchored rects, conversion of screen points, layout groups, and how much
 * layout is redone after a change. Tests place boxes, change them, and compare the resulting rects
 * with values worked out by hand or with a full layout of the same scene. Results of scalers and
 * layout groups are read after Frames(1), since that is when they are applied. Several tests guard
 * values kept between frames or calls: they make a change after a first result exists and require
 * the next one to follow it.
 */
#include <cmath>
#include <functional>
#include <map>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "UiFixture.h"

using namespace engine;

class UiLayout : public UiTest {};

TEST_F(UiLayout, ScalerFactorAndAnchoredRectsAcrossScreens) {
    struct Case { int w, h; float match, scale; };
    // Scales are relative to a 750 by 1334 reference. Match 0 takes the width ratio, 1080 / 750 =
    // 1.44, and match 1 the height ratio, 2400 / 1334 = 1.7991. Match 0.5 takes their geometric
    // mean, the square root of 1.44 * 1.7991 = 1.6096; the plain average, 1.6196, would fail the
    // tolerance.
    const Case cases[] = {
        {750, 1334, 0.0f, 1.0f},     {750, 1334, 1.0f, 1.0f},
        {1080, 2400, 0.0f, 1.44f},   {1080, 2400, 1.0f, 1.79910f}, {1080, 2400, 0.5f, 1.60958f},
        {1536, 2048, 0.0f, 2.048f},  {1536, 2048, 1.0f, 1.53523f}, {1536, 2048, 0.5f, 1.77320f},
    };
    // A bar stretched along the top and a button pinned 20 units in from the lower right.
    auto* bar = Box("Bar", {0, 0}, {0, 100});
    // With the x anchors on both edges, the width of 0 is added to the parent's width, so the bar
    // is as wide as the canvas.
    RT(bar)->SetAnchors({0, 1}, {1, 1});
    RT(bar)->SetPivot({0.5f, 1});
    RT(bar)->SetAnchoredPosition({0, 0});
    auto* btn = Box("Btn", {0, 0}, {200, 80});
    RT(btn)->SetAnchors({1, 0}, {1, 0});
    // Anchor and pivot are both the lower right corner, so the anchored position is directly the
    // gap to the screen's edges.
    RT(btn)->SetPivot({1, 0});
    RT(btn)->SetAnchoredPosition({-20, 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Frames(1);
        Canvas::ForceUpdateCanvases();
        float s = canvas->scaleFactor();
        EXPECT_NEAR(s, c.scale, 1e-3f);
        Rect cr = RT(Root())->rect();
        // The root's rect is in canvas units: a screen 1080 wide at scale 1.44 is 750 units.
        EXPECT_NEAR(cr.width, float(c.w) / s, 1e-2f);
        EXPECT_NEAR(cr.height, float(c.h) / s, 1e-2f);
        // Screen rects are in pixels, so at scale 1.44 the bar's 100 units become 144 and the
        // button's margin of 20 becomes 28.8.
        Rect b = *UI::ScreenRect(bar->gameObject());
        EXPECT_NEAR(b.xMin(), 0, 0.05f);
        EXPECT_NEAR(b.xMax(), float(c.w), 0.05f);
        EXPECT_NEAR(b.yMax(), float(c.h), 0.05f);
        EXPECT_NEAR(b.height, 100 * s, 0.05f);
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
    RT(child)->SetOffsetMin({10, 20});
    // The lower offset is measured from the parent's lower left corner and the upper one from its
    // upper right, so an inset there is negative. The size left is 400 - 10 - 30 = 360 by 300 - 20
    // - 40 = 240.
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
    // The panel's right edge is 200 from its centre, and 200 - 25 = 175. At a width of 600 the
    // edge is at 300, which gives 275, and no frame is needed in between.
    EXPECT_NEAR(RT(pin)->localPosition().x, 175, 1e-4f);
    RT(panel)->SetSizeDelta({600, 300});
    EXPECT_NEAR(RT(pin)->localPosition().x, 275, 1e-4f);

    // A direct move of the transform (a tween) is adopted into anchoredPosition.
    RT(pin)->SetLocalPosition({200, 10, 0});
    // The right edge is at 300, so x = 200 becomes 200 - 300 = -100. The frame that follows must
    // not put the pin back at its old place.
    EXPECT_EQ(RT(pin)->anchoredPosition(), Vector2(-100, 10));
    Frames(1);
    EXPECT_NEAR(RT(pin)->localPosition().x, 200, 1e-4f);

    // Re-parenting with local values kept keeps the anchored position in the new parent.
    auto* other = Box("Other", {100, 100}, {200, 200});
    pin->gameObject()->SetParent(other->gameObject(), false);
    Frames(1);
    EXPECT_EQ(RT(pin)->anchoredPosition(), Vector2(-100, 10));
    EXPECT_NEAR(RT(pin)->localPosition().x, 0, 1e-4f);  // 100 (right edge) - 100
    // ... and keeping the world position keeps it on screen.
    Vector3 before = RT(pin)->position();
    pin->gameObject()->SetParent(panel->gameObject(), true);
    Frames(1);
    EXPECT_EQ(RT(pin)->position(), before);
}

TEST_F(UiLayout, ScreenPointToLocalPointAndContainsOnRotatedRect) {
    auto* img = Box("R", {100, 0}, {200, 100});
    RT(img)->SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    Vector2 local;
    // Rotated 90°: its local +x points up on screen.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(img), Screen({100, 50}), nullptr, local));
    // The point lies 50 above the rect's centre, which is 50 along its local x axis.
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Turned upright, the rect covers x from 50 to 150 and y from -100 to 100. Without the
    // rotation it would cover x from 0 to 200 and y from -50 to 50, so both answers here would be
    // reversed.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RT(img), Screen({100, 90})));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RT(img), Screen({190, 0})));
}

// The canvas keeps its scaler and the scale between frames: a scaler removed, added or changed
// must reach the next layout.
TEST_F(UiLayout, CanvasScaleFollowsItsScalerBeingChangedRemovedAndAdded) {
    Screen::SetSize(1080, 2400);
    struct Step { const char* what; std::function<void()> apply; float scale; };
    // The steps run in order on one canvas, each starting from what the previous one left.
    const Step steps[] = {
        {"first", [] {}, 1.60958f},
        {"reference changed", [&] { canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 1200}; }, 2.0f},
        {"scaler removal pending", [&] { Object::Destroy(canvas->GetComponent<CanvasScaler>()); }, 1.0f},
        {"another scaler added", [&] {
             // The scale has already settled at 1 without a scaler, so the new one has to be
             // noticed by a canvas that had none.
             Frames(1);
             auto* s = canvas->gameObject()->AddComponent<CanvasScaler>();
             s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
             // In constant pixel size mode this factor is the canvas scale, whatever the screen
             // size. Once the scaler is disabled below, the scale goes back to 1 as if there were
             // none.
             s->scaleFactor = 3;
         }, 3.0f},
        {"scaler disabled", [&] { canvas->GetComponent<CanvasScaler>()->SetEnabled(false); }, 1.0f},
    };
    for (const auto& step : steps) {
        step.apply();
        Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), step.scale, 1e-3f) << step.what;
    }
}

// The rect's world plane is kept between calls: a move of the rect or of anything above it,
// or a new parent, must reach the next answer.
TEST_F(UiLayout, ScreenPointToLocalPointFollowsEveryMoveAboveTheRect) {
    auto* outer = Box("Outer", {0, 0}, {400, 400});
    auto* inner = Box("Inner", {0, 0}, {200, 200}, outer->gameObject());
    auto* img = Box("Img", {0, 0}, {100, 100}, inner->gameObject());
    auto* other = Box("Other", {200, -300}, {100, 100});
    // The changes add up and their order matters: the last one moves the parent that the one
    // before it has just set.
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"rect moved", [&] { RT(img)->SetAnchoredPosition({30, -20}); }},
        {"parent moved", [&] { RT(inner)->SetAnchoredPosition({-50, 10}); }},
        {"grandparent rotated", [&] { RT(outer)->SetLocalEulerAngles({0, 0, 30}); }},
        {"grandparent scaled", [&] { RT(outer)->SetLocalScale({2, 2, 1}); }},
        {"reparented", [&] { img->gameObject()->SetParent(other->gameObject(), false); }},
        {"new parent moved", [&] { RT(other)->SetPosition({10, 20, 0}); }},
    };
    Vector2 sp = Screen({40, 30});
    Vector2 local;
    // Called once before any change so that there is a kept plane to go stale; otherwise the first
    // change would prove nothing.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(img), sp, nullptr, local));
    for (auto& [what, apply] : changes) {
        apply();
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(img), sp, nullptr, local));
        // The expected point comes straight from the transform, without the kept plane. It uses
        // the screen point as a world point, which works because world units on this canvas are
        // screen pixels.
        Vector3 want = RT(img)->InverseTransformPoint({sp.x, sp.y, 0});
        EXPECT_NEAR(local.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(local.y, want.y, 1e-3f) << what;
    }
}

class UiLayoutGroups : public UiTest {
protected:
    GameObject* Group(Vector2 size) { return Box("Group", {0, 0}, size)->gameObject(); }
    Vector2 TopLeftOf(Image* img) {  // in the group's rect, from its top-left corner
        auto* parent = static_cast<RectTransform*>(RT(img)->parent());
        Rect pr = parent->rect();
        auto c = RT(img)->GetLocalCorners();
        Vector3 p = RT(img)->localPosition();
        // localPosition places the pivot in the parent and c[1] is the top left corner relative to
        // that pivot. y is taken from the parent's top edge, so it grows downwards: a child 20
        // below the top gives 20. Rotation and scale of the child are not considered.
        return {p.x + c[1].x - pr.xMin(), pr.yMax() - (p.y + c[1].y)};
    }
};

TEST_F(UiLayoutGroups, VerticalFollowsSiblingOrderWithPaddingSpacingAndAlignment) {
    GameObject* g = Group({400, 600});
    auto* v = g->AddComponent<VerticalLayoutGroup>();
    v->padding = {5, 0, 20, 0};
    v->spacing = 10;
    // With expansion on, spare height would be shared out among the children and the positions
    // below would no longer follow from their sizes.
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    Image* a = Box("A", {0, 0}, {100, 50}, g);
    Image* b = Box("B", {0, 0}, {200, 30}, g);
    Image* hidden = Box("Hidden", {0, 0}, {100, 100}, g);
    hidden->gameObject()->SetActive(false);
    Image* c = Box("C", {0, 0}, {150, 40}, g);
    Frames(1);
    EXPECT_EQ(TopLeftOf(a), Vector2(5, 20));
    EXPECT_EQ(TopLeftOf(b), Vector2(5, 80));
    // B starts at 20 + 50 + 10 = 80 and C at 80 + 30 + 10 = 120, so the hidden child between them
    // takes neither height nor spacing.
    EXPECT_EQ(TopLeftOf(c), Vector2(5, 120));
    RT(c)->SetAsFirstSibling();
    v->childAlignment = TextAnchor::UpperCenter;
    Frames(1);
    // Padding leaves 400 - 5 = 395 units to centre in, so C starts at 5 + 122.5 = 127.5. A now
    // comes second, at 20 + 40 + 10 = 70.
    EXPECT_EQ(TopLeftOf(c), Vector2(5 + (395 - 150) / 2.0f, 20));
    EXPECT_EQ(TopLeftOf(a), Vector2(5 + (395 - 100) / 2.0f, 70));
}

TEST_F(UiLayoutGroups, HorizontalControlledSizesExpandToFill) {
    GameObject* g = Group({330, 100});
    auto* h = g->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 15;
    h->childControlWidth = h->childControlHeight = true;
    std::vector<Image*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Box("K" + std::to_string(i), {0, 0}, {10, 10}, g));
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Rect r = RT(kids[size_t(i)])->rect();
        // Two gaps of 15 leave 300 of the 330 units, or 100 for each child, whatever size it was
        // given. The children therefore start 100 + 15 = 115 apart.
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
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Image*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box("C" + std::to_string(i), {0, 0}, {1, 1}, g));
    Frames(1);
    // Five cells in two columns need three rows, so the fitter raises the group's height from 100
    // to 3 * 80 + 2 * 20 = 280.
    EXPECT_FLOAT_EQ(RT(g)->rect().height, 3 * 80 + 2 * 20);
    EXPECT_EQ(TopLeftOf(cells[0]), Vector2(0, 0));
    EXPECT_EQ(TopLeftOf(cells[1]), Vector2(110, 0));
    // The fifth cell opens the third row, 2 * (80 + 20) = 200 down. The grid also overrides the
    // cells' own size of 1 by 1.
    EXPECT_EQ(TopLeftOf(cells[4]), Vector2(0, 200));
    EXPECT_FLOAT_EQ(RT(cells[3])->rect().width, 100);
}

namespace {
// Every object's screen rect under the canvas, by path.
std::map<std::string, Rect> Rects(GameObject* root) {
    std::map<std::string, Rect> out;
    // A std::function, because a plain lambda has no name by which to call itself for the
    // children.
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        // Inactive objects get no entry, so hiding or showing one changes the map even if nothing
        // else moves. Two objects with the same path would share one entry, so names within a
        // scene must differ.
        if (g->activeInHierarchy())
            if (auto r = UI::ScreenRect(g)) out[g->Path()] = *r;
        for (int i = 0; i < g->childCount(); ++i) walk(g->GetChild(i));
    };
    walk(root);
    return out;
}
}  // namespace

// Layout runs only for what changed: after each kind of change, one frame must leave every rect
// where a full layout of everything puts it, and the change must have moved something.
TEST_F(UiLayout, EachKindOfChangeIsLaidOutByTheNextFrame) {
    struct Scene {
        GameObject *list, *other, *hidden;
        std::vector<GameObject*> rows;
        Text* label;
    };
    // Builds two lists side by side: three rows and a hidden one in the first, and a guest row in
    // the second that a case can move across.
    auto build = [&] {
        Scene s;
        auto makeList = [&](const char* name, Vector2 pos) {
            GameObject* g = Box(name, pos, {300, 600})->gameObject();
            auto* v = g->AddComponent<VerticalLayoutGroup>();
            v->spacing = 10;
            // Rows are then stacked by their own heights, so resizing, hiding or reordering one
            // shifts those after it.
            v->childForceExpandHeight = false;
            return g;
        };
        s.list = makeList("List", {-200, 0});
        s.other = makeList("Other", {200, 0});
        for (int i = 0; i < 3; ++i) s.rows.push_back(Box("Row" + std::to_string(i), {0, 0}, {280, 50}, s.list)->gameObject());
        Box("Guest", {0, 0}, {280, 70}, s.other);
        s.hidden = Box("Hidden", {0, 0}, {280, 40}, s.list)->gameObject();
        s.hidden->SetActive(false);
        s.label = UI::CreateText("Label", s.rows[1], "ab", 28, {10, 40});
        // Ties the label's width to its text, so that changing the text changes a rect.
        auto* fit = s.label->gameObject()->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases = {
        {"a row resized", [](Scene& s) { RT(s.rows[0])->SetSizeDelta({280, 120}); }},
        {"a row hidden", [](Scene& s) { s.rows[0]->SetActive(false); }},
        {"a hidden row shown", [](Scene& s) { s.hidden->SetActive(true); }},
        {"rows reordered", [](Scene& s) { s.rows[2]->transform()->SetAsFirstSibling(); }},
        {"a row added", [this](Scene& s) { Box("New", {0, 0}, {280, 30}, s.list)->transform()->SetAsFirstSibling(); }},
        {"a row destroyed", [](Scene& s) { Object::Destroy(s.rows[0]); }},
        {"a row moved from another list", [](Scene& s) { s.other->GetChild(0)->SetParent(s.list, false); }},
        {"a text changed", [](Scene& s) { s.label->SetText("a much longer label"); }},
        {"a layout element turned on", [](Scene& s) {
             auto* v = s.list->GetComponent<VerticalLayoutGroup>();
             v->childControlHeight = true;  // a field: marks nothing by itself
             auto* le = s.rows[0]->AddComponent<LayoutElement>();
             // Set after the element was added, so the layout has to read it when the frame runs
             // and not at the moment of adding.
             le->preferredHeight_ = 90;
         }},
        {"the list's group turned off and on", [](Scene& s) {
             auto* v = s.list->GetComponent<VerticalLayoutGroup>();
             v->SetEnabled(false);
             v->padding.top = 50;  // a field: laid out once the group is back
             v->SetEnabled(true);
         }},
        {"the screen resized", [this](Scene& s) {
             // Anchored to the canvas's bottom and top, the list's height depends on the screen's.
             RT(s.list)->SetAnchors({0, 0}, {0, 1});
             // Settles the new anchors first, so the next frame has just the resize to react to.
             Frames(1);
             Screen::SetSize(900, 1000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets the same screen size and a new scene, so no case depends on the one
        // before.
        Screen::SetSize(750, 1334);
        Scene s = build();
        Frames(1);
        auto before = Rects(Root());
        c.change(s);
        Frames(1);
        // Must be taken before ForceUpdateCanvases, which lays out everything and would hide a
        // change that the frame had not picked up.
        auto incremental = Rects(Root());
        EXPECT_NE(incremental, before);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(incremental, Rects(Root()));
        // Both lists are destroyed and a frame is run before the next build uses the same names,
        // since Rects keys its entries by path.
        Object::Destroy(s.list);
        Object::Destroy(s.other);
        Frames(1);
    }
}

TEST_F(UiLayout, IdleFramesLayOutNothingAndAChangeOnlyItsOwnList) {
    auto makeList = [&](const char* name) {
        GameObject* g = Box(name, {0, 0}, {300, 600})->gameObject();
        g->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 20; ++i) Box("Row", {0, 0}, {280, 20}, g);
        return g;
    };
    GameObject* a = makeList("A");
    makeList("B");
    // Lets the first layout of both lists finish, so that the count taken next is a settled
    // baseline.
    Frames(2);
    long long n = LayoutRebuilder::laidOutCount();
    Frames(5);
    // A hit test must not cause any layout either, so it runs before the count is compared.
    UI::HitTest(Screen({0, 0}));
    EXPECT_EQ(LayoutRebuilder::laidOutCount(), n);
    RT(a->GetChild(3))->SetSizeDelta({280, 30});
    Frames(1);
    // The counter keeps growing, so the difference is used: one list plus its 20 rows makes 21.
    // Laying out B as well, or A twice, would give 42.
    EXPECT_EQ(LayoutRebuilder::laidOutCount() - n, 21);  // list A and its rows, once
}
