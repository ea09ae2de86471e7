/*
 * Checks a list that keeps cells only for the rows in view. A source, either the C++ Rows or a Lua
 * table, supplies the row count, sizes and cells; ReloadData lays the list out and UpdateListView
 * runs a pass after scrolling. A pass moves cells that left the view from cellList to
 * reUseCellList and offers them to the source for the rows coming in. Rows records the indexes it
 * is asked for and the cells it makes, so the tests can tell reuse from creation.
 */
#include <set>

#include "engine/core/Log.h"
#include "engine/script/LuaState.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiFixture.h"
#include "framework/widgets/ScrollListView.h"

using namespace engine;
using FrameWork::ScrollListView;

namespace {

// Rows of one height; counts how many cells it had to make.
struct Rows : FrameWork::ListViewDelegate {
    int rows = 100;
    float height = 100;
    int made = 0;
    std::set<int> refuse;  // indexes answered with nothing
    std::vector<int> asked;
    Vector2 CellSizeByIndex(int) override { return {400, height}; }
    int CellCount() override { return rows; }
    // A null cell means the list had none to reuse and the source must make one; returning null
    // leaves the row empty. The index is logged first, so refused requests are recorded too.
    RectTransform* CellAtIndex(RectTransform* cell, int index) override {
        asked.push_back(index);
        if (refuse.count(index)) return nullptr;
        if (!cell) {
            ++made;
            cell = static_cast<RectTransform*>(UI::CreateUIObject("Cell", nullptr)->transform());
            // With anchor and pivot at the top left, a cell's position is simply minus the height
            // above it: row 3 sits at (0, -300).
            cell->SetAnchors({0, 1}, {0, 1});
            cell->SetPivot({0, 1});
        }
        cell->gameObject()->SetName("Cell" + std::to_string(index));
        return cell;
    }
};

}  // namespace

class ListView : public UiTest {
protected:
    // A 400×500 scroll view with a Viewport/Content that hangs from the top.
    void SetUp() override {
        GameObject* view = UI::CreateUIObject("List", Root());
        view->SetActive(false);  // fields are set before it wakes
        RT(view)->SetSizeDelta({400, 500});
        GameObject* viewport = UI::CreateUIObject("Viewport", view);
        RT(viewport)->Stretch();
        GameObject* c = UI::CreateUIObject("Content", viewport);
        // The content stretches across the viewport, so its sizeDelta has width 0 and only the
        // height carries the total length.
        RT(c)->SetAnchors({0, 1}, {1, 1});
        RT(c)->SetPivot({0, 1});
        RT(c)->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = RT(c);
        scroll->viewport = RT(viewport);
        scroll->horizontal = false;
        list = view->AddComponent<ScrollListView>();
        view->SetActive(true);
        content = RT(c);
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        // Empty entries and inactive cells are skipped, so the result is what is really on show.
        for (auto& [i, cell] : list->cellList)
            if (cell && cell->gameObject()->activeSelf()) out.push_back(i);
        return out;
    }
    int CellsUnderContent() const { return content->gameObject()->childCount(); }
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        // Runs the pass directly, so a test can check the list without letting a frame go by.
        list->UpdateListView();
    }

    ScrollRect* scroll = nullptr;
    ScrollListView* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ListView, ShowsTheCellsInViewAndHandsScrolledOutOnesBack) {
    auto rows = std::make_shared<Rows>();
    list->SetViewDelegate(rows);
    list->ReloadData();
    EXPECT_EQ(list->viewSize, Vector2(400, 500));
    EXPECT_EQ(content->sizeDelta(), Vector2(0, 10000));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));  // 500 is the end of cell 4
    EXPECT_EQ(list->cellList[3]->anchoredPosition(), Vector2(0, -300));

    // The addresses are kept to prove that the same two cells come back for rows 5 and 6.
    RectTransform* cell0 = list->cellList[0].get();
    RectTransform* cell1 = list->cellList[1].get();
    rows->asked.clear();
    // The view now covers 250 to 750, which touches six rows. Rows 0 and 1 free two cells for the
    // three rows coming in, so one more has to be made.
    ScrollTo(250);  // first 2, last 7
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // Rows 2 to 4 stayed in view and are not asked for again.
    EXPECT_EQ(rows->asked, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list->cellList[5].get(), cell0);
    EXPECT_EQ(list->cellList[6].get(), cell1);
    EXPECT_EQ(rows->made, 6);  // index 7 had nothing to reuse

    // Positions outside the content are clamped to the first or last row.
    EXPECT_EQ(list->GetListIndexByPos(-30), 0);
    EXPECT_EQ(list->GetListIndexByPos(1e6f), 99);
    EXPECT_EQ(list->GetListIndexByPos(200), 1);  // a boundary belongs to the earlier cell
}

TEST_F(ListView, ScrollingAThousandRowsKeepsAConstantNumberOfCells) {
    auto rows = std::make_shared<Rows>();
    rows->rows = 1000;
    rows->height = 80;
    list->SetViewDelegate(rows);
    list->ReloadData();
    int madeAtStart = rows->made;
    // Drive the real scroll view: its value-changed event runs the layout pass.
    for (float y = 0; y <= 80000 - 500; y += 37) {
        content->SetAnchoredPosition({0, y});
        Frames(1);
        // A view of 500 over rows of 80 touches eight at most: at 74 it reaches from row 0 to row
        // 7, which ends at 640.
        ASSERT_LE(int(list->cellList.size()), 8) << "at " << y;
    }
    // The last step stops at 79476, where the view ends at 79976, inside row 999.
    EXPECT_EQ(Shown().back(), 999);
    EXPECT_LE(rows->made, madeAtStart + 2);
    // Each cell under the content must be either in use or free; a higher child count would mean
    // the list had lost track of one.
    EXPECT_EQ(CellsUnderContent(), int(list->cellList.size() + list->reUseCellList.size()));
    EXPECT_LE(CellsUnderContent(), rows->made);

    list->Clear();  // the list owns its cells
    Frames(1);
    EXPECT_EQ(CellsUnderContent(), 0);
}

TEST_F(ListView, ARecycledCellTheSourceDoesNotFillGoesBackToTheFreeCells) {
    auto rows = std::make_shared<Rows>();
    list->SetViewDelegate(rows);
    list->ReloadData();
    rows->refuse = {5, 6, 7};
    ScrollTo(250);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(list->reUseCellList.size(), 2u);  // cells 0 and 1, still free
    rows->refuse.clear();
    // The position is unchanged, so a refused row must not be remembered as done. The two free
    // cells serve again and only the third row needs a new one, which makes 5 + 1 = 6.
    list->UpdateListView();  // tried again on the next pass
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rows->made, 6);
}

TEST_F(ListView, WithoutReuseCellsStayAndWithoutSourceNothingShows) {
    list->ReloadData();
    EXPECT_TRUE(list->cellList.empty());
    EXPECT_EQ(list->lengthList.size(), 0u);

    auto rows = std::make_shared<Rows>();
    list->IsReuser = false;
    list->SetViewDelegate(rows);
    list->ReloadData();
    ScrollTo(1000);
    // The first five rows stay. At 1000 the view adds rows 9 to 14, six in all, because the
    // boundary at 1000 still belongs to row 9.
    EXPECT_EQ(list->cellList.size(), 5u + 6u);
    EXPECT_TRUE(list->reUseCellList.empty());
}

TEST_F(ListView, ALuaTableFeedsTheListAndAScriptErrorIsOnlyLogged) {
    LuaState lua;
    int made = 0;
    lua.Register("NewCell", [&](const LuaValues&) {
        ++made;
        GameObject* g = UI::CreateUIObject("LuaCell", nullptr);
        return LuaValues{LuaValue(static_cast<Object*>(g))};  // a GameObject is accepted as the cell
    });
    ASSERT_TRUE(lua.DoString(R"(
        Source = { rows = 1000, broken = 6 }
        function Source:CellCount() return self.rows end
        function Source:CellSizeByIndex(i) return { x = 400, y = 100 } end
        function Source:CellAtIndex(cell, i)
            if i == self.broken then error('no row ' .. i) end
            if cell == nil then cell = NewCell() end
            return cell
        end
    )", "source"));
    list->SetLuaDelegate(lua.GetTable("Source"));
    list->ReloadData();
    EXPECT_EQ(list->count, 1000);
    EXPECT_EQ(content->sizeDelta().y, 100000);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));

    // The error count is a running total, so it is compared with its value before the scroll.
    int errors = Log::ErrorCount();
    ScrollTo(250);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 7}));  // row 6 left empty, the game goes on
    EXPECT_EQ(list->reUseCellList.size(), 0u);              // the taken cell went on to row 7
    EXPECT_EQ(made, 5);
    // One entry for each of the source's three functions, however often they have been called.
    EXPECT_EQ(list->luaFunctionDict.size(), 3u);

    // Steps of 450 pass nearly all the rows. The view touches about six at a time, so the limit of
    // 7 holds only if cells keep being reused.
    for (float y = 300; y < 99000; y += 450) ScrollTo(y);
    EXPECT_LE(made, 7);
    Frames(1);
}
