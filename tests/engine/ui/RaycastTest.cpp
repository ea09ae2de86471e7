/*
 * Checks which object answers a pointer at a screen point. Scenes are built with the fixture's
 * Box, canvas points go through Screen, and the answer of UI::HitTest is compared with the object
 * expected on top. The first two tests go through sibling order, raycast flags, groups, masks and
 * canvas order, and read UI::BuildDrawList to see that drawing agrees with hitting. The last one
 * runs a long chain of scene changes and, after each of them, holds HitTest against the first
 * result of UI::RaycastAll.
 */
#include <functional>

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
    // Back spans -200 to 200 on both axes and Front -100 to 100, so (150, 150) lies on Back alone
    // and (300, 0) on neither.
    EXPECT_EQ(UI::HitTest(Screen({150, 150})), back->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({300, 0})), nullptr);

    front->raycastTarget = false;
    EXPECT_EQ(UI::HitTest(centre), back->gameObject());
    front->raycastTarget = true;

    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on Front itself, so this shows that a group governs the graphic on its own
    // object.
    group->blocksRaycasts = false;
    EXPECT_EQ(UI::HitTest(centre), back->gameObject());
    group->blocksRaycasts = true;
    group->alpha = 0;  // invisible but still there
    EXPECT_EQ(UI::HitTest(centre), front->gameObject());

    // A mask hides the part of a child outside it, for hits as for drawing.
    auto* viewport = Box("Viewport", {0, -300}, {200, 100});
    // The viewport covers y -350 to -250 and the item, centred on it, y -450 to -150. The point at
    // -380 is therefore on the item but 30 units below the mask. The viewport's own image is no
    // target, so it cannot answer in the item's place.
    viewport->gameObject()->AddComponent<RectMask2D>();
    viewport->raycastTarget = false;
    auto* item = Box("Item", {0, 0}, {200, 300}, viewport->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({0, -300})), item->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({0, -380})), nullptr);  // on the item, outside the mask
    UIDrawList list;
    UI::BuildDrawList(list);
    auto it = std::find_if(list.items.begin(), list.items.end(), [&](const UIDrawItem& d) { return d.graphic == item; });
    // Stops the test if the item is not in the list, since the lines below dereference the
    // iterator.
    ASSERT_NE(it, list.items.end());
    EXPECT_TRUE(it->clipped);
    // 100 is the viewport's height, not the item's 300. Canvas units and pixels agree here because
    // the scale is 1 on a 750×1334 screen.
    EXPECT_NEAR(it->clip.height, 100, 1e-3f);
}

TEST_F(UiRaycast, CanvasesBySortingOrderAndOnlyWithARaycaster) {
    auto* low = Box("Low", {0, 0}, {300, 300});
    Canvas* popup = UI::CreateCanvas("Popup", 10);
    auto* top = Box("Top", {0, 0}, {100, 100}, popup->gameObject());
    Canvas* hud = UI::CreateCanvas("Hud", 5);
    Box("HudImage", {0, 0}, {300, 300}, hud->gameObject());
    // All three images cover the centre and order 10 wins. At x 120 the pointer is past Top, which
    // ends at 50, and HudImage at order 5 lies above Low.
    EXPECT_EQ(UI::HitTest(Screen({0, 0})), top->gameObject());
    EXPECT_EQ(UI::HitTest(Screen({120, 0}))->name(), "HudImage");

    // This takes the Hud canvas out of hit tests but not out of drawing: HudImage is still last in
    // the draw list below.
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

// Hit tests keep what they learned of the trees between calls: after every kind of change the
// answer must be the one a fresh walk gives (RaycastAll walks every tree each time).
TEST_F(UiRaycast, KeptHitTestsAnswerAsAFreshWalkAfterEachChange) {
    auto* panel = Box("Panel", {0, 0}, {500, 500});
    auto* a = Box("A", {-100, 0}, {200, 200}, panel->gameObject());
    auto* b = Box("B", {50, 50}, {200, 200}, panel->gameObject());
    auto* viewport = Box("Viewport", {0, -400}, {300, 100});
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* item = Box("Item", {0, 0}, {300, 300}, viewport->gameObject());
    Canvas* popup = UI::CreateCanvas("Popup", 5);
    auto* top = Box("Top", {100, 100}, {100, 100}, popup->gameObject());
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    // Null until the "added" step runs. The steps capture by reference, so "destroy pending" sees
    // the object made there and must stay after it.
    Image* extra = nullptr;

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The steps run in this order and are not undone, so each starts from the scene the earlier
    // ones left. Moving or removing one changes what the later ones test.
    std::vector<Change> changes = {
        {"moved", [&] { RT(a)->SetAnchoredPosition({60, 40}); }},
        {"resized", [&] { RT(b)->SetSizeDelta({50, 400}); }},
        {"parent scaled", [&] { RT(panel)->SetLocalScale({0.5f, 0.5f, 1}); }},
        {"hidden", [&] { b->gameObject()->SetActive(false); }},
        {"shown", [&] { b->gameObject()->SetActive(true); }},
        {"alpha 0", [&] { group->alpha = 0; }},
        {"group lets through", [&] { group->blocksRaycasts = false; }},
        {"inner group ignores it", [&] {
             // Added while the group on B lets hits through, so this box should be hit where B
             // itself is not.
             auto* inner = Box("Inner", {0, 0}, {80, 80}, b->gameObject());
             inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         }},
        {"group blocks again", [&] { group->blocksRaycasts = true; }},
        {"raycast off", [&] { a->raycastTarget = false; }},
        {"raycast on", [&] { a->raycastTarget = true; }},
        {"graphic disabled", [&] { b->SetEnabled(false); }},
        {"graphic enabled", [&] { b->SetEnabled(true); }},
        {"re-sorted", [&] { a->gameObject()->SetSiblingIndex(1); }},
        {"reparented", [&] { a->gameObject()->SetParent(popup->gameObject(), false); }},
        {"under the mask", [&] { b->gameObject()->SetParent(viewport->gameObject(), false); }},
        {"mask moved", [&] { RT(viewport)->SetAnchoredPosition({0, 0}); }},
        {"mask off", [&] { viewport->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false); }},
        {"canvas re-sorted", [&] { popup->sortingOrder = -5; }},
        {"nested canvas on top", [&] {
             // The popup is at order -5 by now, so 50 lifts the item above both other canvases
             // until the next step drops the override.
             auto* nc = item->gameObject()->AddComponent<Canvas>();
             nc->overrideSorting = true;
             nc->sortingOrder = 50;
         }},
        {"nested canvas sorting off", [&] { item->gameObject()->GetComponent<Canvas>()->overrideSorting = false; }},
        {"added", [&] { extra = Box("Extra", {0, 0}, {600, 600}, popup->gameObject()); }},
        {"destroy pending", [&] { Object::Destroy(extra->gameObject()); }},
        {"destroyed", [&] { Frames(1); }},
        {"raycaster off", [&] { popup->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        {"canvas off", [&] { canvas->SetEnabled(false); }},
        {"canvas on", [&] { canvas->SetEnabled(true); }},
        {"top removed", [&] { Object::Destroy(top->gameObject()); Frames(1); }},
    };
    std::vector<Vector2> points;
    // 13 columns by 17 rows give 221 points. Some fall exactly on a box edge, such as x -200 on
    // the left side of A, so both ways of asking must treat borders alike.
    for (int x = -300; x <= 300; x += 50)
        for (int y = -500; y <= 300; y += 50) points.push_back(Screen({float(x), float(y)}));
    auto fresh = [](Vector2 p) {
        auto hits = UI::RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    };
    // Without this pass the first change would meet a hit test that had kept nothing, and a stale
    // answer could not show.
    for (Vector2 p : points) UI::HitTest(p);  // learn the trees
    for (auto& c : changes) {
        // No frame runs after a change unless the step runs one itself, so the kept data has to be
        // right at once.
        c.apply();
        for (Vector2 p : points) {
            GameObject* want = fresh(p);
            ASSERT_EQ(UI::HitTest(p), want) << "after " << c.what << " at " << p.x << "," << p.y
                                            << " expected " << (want ? want->name() : "nothing");
        }
    }
}
