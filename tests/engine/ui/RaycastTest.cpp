#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "UiFixture.h"

using namespace engine;

class UiRaycast : public UiTest {};

TEST_F(UiRaycast, TopmostTargetRespectsOrderTargetsGroupsAndMasks) {
    auto* back = Box("Back", {0, 0}, {400, 400});
    auto* front = Box("Front", {0, 0}, {200, 200});
    Vector2 centre = Screen({0, 0});
    EXPECT_EQ(UI::HitTest(centre), front->gameObject());  // later sibling draws on top
    EXPECT_EQ(UI::HitTest(Screen({150, 150})), back->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({300, 0})), nullptr);

    front->raycastTarget = false;
    EXPECT_EQ(UI::HitTest(centre), back->gameObject());
    front->raycastTarget = true;

    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UI::HitTest(centre), back->gameObject());
    group->blocksRaycasts = true;
    group->alpha = 0;  // invisible but still there
    EXPECT_EQ(UI::HitTest(centre), front->gameObject());

    // A mask hides the part of a child outside it, for hits as for drawing.
    auto* viewport = Box("Viewport", {0, -300}, {200, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    viewport->raycastTarget = false;
    auto* item = Box("Item", {0, 0}, {200, 300}, viewport->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({0, -300})), item->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({0, -380})), nullptr);  // on the item, outside the mask
    UIDrawList list;
    UI::BuildDrawList(list);
    auto it = std::find_if(list.items.begin(), list.items.end(), [&](const UIDrawItem& d) { return d.graphic == item; });
    ASSERT_NE(it, list.items.end());
    EXPECT_TRUE(it->clipped);
    EXPECT_NEAR(it->clip.height, 100, 1e-3f);
}

TEST_F(UiRaycast, CanvasesBySortingOrderAndOnlyWithARaycaster) {
    auto* low = Box("Low", {0, 0}, {300, 300});
    Canvas* popup = UI::CreateCanvas("Popup", 10);
    auto* top = Box("Top", {0, 0}, {100, 100}, popup->gameObject());
    Canvas* hud = UI::CreateCanvas("Hud", 5);
    Box("HudImage", {0, 0}, {300, 300}, hud->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({0, 0})), top->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({120, 0}))->name(), "HudImage");

    hud->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(UI::HitTest(Screen({120, 0})), low->gameObject());
    popup->sortingOrder = -1;
    EXPECT_EQ(UI::HitTest(Screen({0, 0})), low->gameObject());

    // Draw order follows the same rule: lowest sorting order first.
    UIDrawList list;
    UI::BuildDrawList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.items[0].graphic, top);
    EXPECT_EQ(list.items[1].graphic, low);
    EXPECT_EQ(list.items[2].graphic->name(), "HudImage");

    // A nested canvas with its own order jumps above its parent's siblings.
    auto* nested = Box("Nested", {0, 0}, {50, 50}, low->gameObject());
    auto* nc = nested->gameObject()->AddComponent<Canvas>();
    nc->overrideSorting = true;
    nc->sortingOrder = 100;
    EXPECT_EQ(UI::HitTest(Screen({0, 0})), nested->gameObject());
}
