/*
 * Checks two ways of paging a scroll view. CenterOnChild_byTween works in anchored positions: it
 * keeps one content x per child and, when a drag ends, tweens to the nearest. UICenterOnChild
 * works in normalized scroll positions: it keeps one per page, moves at most one page per gesture
 * and opens on the page stored in the static AccountData::mapPanelShowIndex. Both fixtures build
 * the view inactive and wake it when its content and fields are in place, because the tables
 * depend on them.
 */
#include "data/profile/AccountData.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "framework/widgets/CenterOnChild_byTween.h"
#include "framework/widgets/UICenterOnChild.h"

using namespace engine;

class SnapPager : public UiTest {
protected:
    // A 600-wide view over three 200-wide children spaced 20, the content at the view's left.
    void SetUp() override {
        GameObject* view = UI::CreateUIObject("Maps", Root());
        view->SetActive(false);
        RT(view)->SetSizeDelta({600, 300});
        GameObject* c = UI::CreateUIObject("Content", view);
        // Anchor and pivot both sit at the left edge, so the content's anchored x is its offset
        // from the view's left side. The width 640 is three children of 200 and two gaps of 20.
        RT(c)->SetAnchors({0, 0.5f}, {0, 0.5f});
        RT(c)->SetPivot({0, 0.5f});
        RT(c)->SetSizeDelta({640, 200});
        auto* row = c->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 20;
        row->childForceExpandWidth = false;
        for (int i = 0; i < 3; ++i) UI::CreateImage("Item" + std::to_string(i), c, "UI/Panel/Map", {200, 200});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = RT(c);
        scroll->vertical = false;
        snap = view->AddComponent<CenterOnChild_byTween>();
        view->SetActive(true);
        content = RT(c);
    }
    float X() const { return content->anchoredPosition().x; }
    CenterOnChild_byTween* snap = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(SnapPager, ReleasingSnapsToTheNearestChildAndScalesIt) {
    // Each entry is the view's centre minus the child's centre: the centres lie at 100, 320 and
    // 540 in the content, so 300 - 100 = 200, 300 - 320 = -20 and 300 - 540 = -240.
    EXPECT_EQ(snap->_childrenPos, (std::vector<float>{200, -20, -240}));
    // From -100 the distances are 300, 80 and 140, so the second child is the nearest. The content
    // is placed by hand, which is why the events can stay blank.
    content->SetAnchoredPosition({-100, 0});
    PointerEventData e;
    snap->OnBeginDrag(e);
    snap->OnDrag(e);
    snap->OnEndDrag(e);
    EXPECT_EQ(snap->_curCenterChildIndex, 1);
    // The first check falls in the middle of the glide; the second, at 0.55 s in all, expects it
    // to have landed.
    Seconds(0.25);
    EXPECT_GT(X(), -100);
    EXPECT_LT(X(), -20);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(X(), -20);
    EXPECT_EQ(content->GetChild(1)->localScale(), Vector3::one());
    EXPECT_EQ(content->GetChild(0)->localScale(), Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(snap->CurCenterChildItem()->name(), "Item1");

    // Both 200 and -20 are 110 away, so a later child must be strictly nearer to replace an
    // earlier one.
    content->SetAnchoredPosition({90, 0});  // exactly halfway: the earlier child
    snap->OnBeginDrag(e);
    snap->OnEndDrag(e);
    EXPECT_EQ(snap->_curCenterChildIndex, 0);
}

TEST_F(SnapPager, ARealDragEndsCentredOnAChild) {
    Frames(2);
    Drag(Screen({0, 0}), Screen({-260, 0}), 6);
    Seconds(0.6);
    float x = X();
    // Where a real drag ends depends on the scroll view's own motion, so any child will do. The
    // comparison is exact: the glide has to finish on the stored value, not just close to it.
    EXPECT_TRUE(x == 200 || x == -20 || x == -240) << x;
    EXPECT_EQ(snap->_childrenPos[std::size_t(snap->_curCenterChildIndex)], x);
}

class MapPager : public UiTest {
protected:
    void Build(int pages, bool vertical = true) {
        GameObject* view = UI::CreateUIObject("MapView", Root());
        view->SetActive(false);
        RT(view)->SetSizeDelta({600, 400});
        GameObject* c = UI::CreateUIObject("Grid", view);
        RT(c)->SetAnchors({0, 1}, {1, 1});
        RT(c)->SetPivot({0.5f, 1});
        // One view height of 400 per page; the lower bound of 1 avoids content of zero height when
        // there are no pages.
        RT(c)->SetSizeDelta({0, 400.0f * float(std::max(pages, 1))});
        for (int i = 0; i < pages; ++i) UI::CreateImage("Map" + std::to_string(i), c, "UI/Panel/Map", {500, 380});
        UI::CreateImage("Hidden", c, "", {10, 10})->gameObject()->SetActive(false);  // not a page
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = RT(c);
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        pager = view->AddComponent<UICenterOnChild>();
        // The grid is assigned before the view wakes, as the pager takes its pages from it.
        pager->UIGrid = c;
        view->SetActive(true);
        grid = c;
        Frames(1);  // the page table is built at the first frame
    }
    // The index is static and would otherwise choose the opening page of the next test.
    void TearDown() override { AccountData::mapPanelShowIndex = 0; }
    // One gesture: a first drag event records the start, the next compares.
    void Gesture(std::initializer_list<float> positions) {
        PointerEventData e;
        pager->OnBeginDrag(e);
        for (float a : positions) {
            // The scroll view moves before each drag event, because the pager compares scroll
            // positions and the event itself carries none.
            scroll->SetVerticalNormalizedPosition(a);
            pager->OnDrag(e);
        }
        pager->OnEndDrag(e);
    }
    float Scale(const std::string& name) const { return grid->FindChild(name)->transform()->localScale().x; }

    ScrollRect* scroll = nullptr;
    UICenterOnChild* pager = nullptr;
    GameObject* grid = nullptr;
};

TEST_F(MapPager, OpensOnTheShownIndexAndGlidesThere) {
    AccountData::mapPanelShowIndex = 2;
    Build(4);
    EXPECT_EQ(pager->pageCount, 4);
    ASSERT_EQ(pager->pageArray.size(), 4u);
    // Page i of n lies at i / (n - 1), so four pages give 0, 1/3, 2/3 and 1. A vertical position
    // of 1 is the top of the content, which is why the first child is the last page.
    EXPECT_FLOAT_EQ(pager->pageArray[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(pager->pageArray[3], 1);
    EXPECT_FLOAT_EQ(pager->targetPagePosition, 2.0f / 3);
    EXPECT_EQ(Scale("Map1"), 1);  // page 2 is the second child counted from the last
    EXPECT_EQ(Scale("Map0"), 0.8f);
    EXPECT_EQ(Scale("Map3"), 0.8f);
    Seconds(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 2.0f / 3, 1e-3f);
}

TEST_F(MapPager, PagesOneMapAtATimeFromTheOpenedPage) {
    AccountData::mapPanelShowIndex = 1;
    Build(4);
    // A rising position leads to a higher page. This gesture runs from about page 1 to the
    // position of page 3, yet ends on page 2.
    Gesture({0.34f, 0.5f, 0.9f, 1.0f});  // however far: one page
    EXPECT_EQ(pager->currentPage, 2);
    Gesture({0.6f, 0.7f, 0.5f});  // towards the next, then back past the start: previous
    EXPECT_EQ(pager->currentPage, 1);
    Gesture({0.3f, 0.3f});  // no direction: nothing
    EXPECT_EQ(pager->currentPage, 1);
    pager->SetCurrentPageIndex(0);
    Gesture({0.1f, 0.0f});  // the first page has no previous one
    EXPECT_EQ(pager->currentPage, 0);
    pager->SetCurrentPageIndex(3);
    Gesture({0.5f, 1.0f});  // nor the last a next
    EXPECT_EQ(pager->currentPage, 3);
}

TEST_F(MapPager, StoredIndexOutOfRangeAndASinglePageAreSafe) {
    AccountData::mapPanelShowIndex = 9;
    Build(3);
    EXPECT_EQ(pager->currentPage, 2);
    AccountData::mapPanelShowIndex = -4;
    // Switching the view off and on makes the pager read the stored index again, and -4 is clamped
    // to the first page.
    pager->gameObject()->SetActive(false);
    pager->gameObject()->SetActive(true);
    EXPECT_EQ(pager->currentPage, 0);
    pager->SetCurrentPageIndex(17);
    EXPECT_EQ(pager->currentPage, 2);

    // The old view goes first, and the frame lets the destroy take effect before Build makes
    // another.
    Object::Destroy(pager->gameObject());
    Frames(1);
    AccountData::mapPanelShowIndex = 0;
    Build(1);
    ASSERT_EQ(pager->pageArray.size(), 1u);
    // With one page n - 1 is zero, so the general formula would divide by zero; the entry has to
    // be a plain 0.
    EXPECT_EQ(pager->pageArray[0], 0);
    Gesture({0.5f, 0.9f});
    EXPECT_EQ(pager->currentPage, 0);
}

TEST_F(MapPager, AHorizontalViewPagesButNeverGlides) {
    AccountData::mapPanelShowIndex = 1;
    Build(3, false);
    float before = scroll->horizontalNormalizedPosition();
    Seconds(1);
    // The stored index 1 asks for a page other than the first, yet after a second the position
    // must be exactly as it was.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), before);
}
