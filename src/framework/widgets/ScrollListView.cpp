/*
 * Lays out cells of varying length along one axis and keeps live objects for the stretch in view.
 * ReloadData drops the old cells, asks the source for its count and sizes, builds lengthList and
 * the content size, then fills the view. Scroll events go straight to UpdateListView, which
 * measures nothing, so a change in the source's count or sizes needs another ReloadData. Cells
 * leaving the view move from cellList to reUseCellList and are offered to the source again. A
 * ViewDelegate takes precedence over the script table.
 */
#include "framework/widgets/ScrollListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace FrameWork {

namespace {
engine::RectTransform* AsCell(const engine::LuaValue& v) {
    if (auto* rt = v.As<engine::RectTransform>()) return rt;
    if (auto* g = v.As<engine::GameObject>()) return dynamic_cast<engine::RectTransform*>(g->transform());
    return nullptr;
}

// A bare number lands on the list's own axis: 80 becomes (0, 80) in a vertical list and (80, 0) in
// a horizontal one. The positional pair is read just when both x and y are missing.
engine::Vector2 AsSize(const engine::LuaValue& v, bool vertical) {
    if (v.type == engine::LuaValue::Type::Number) {
        float n = float(v.number);
        return vertical ? engine::Vector2(0, n) : engine::Vector2(n, 0);
    }
    engine::LuaTable t = v.ToTable();
    if (!t) return {};
    engine::LuaValue x = t.Get("x"), y = t.Get("y");
    if (x.IsNil() && y.IsNil()) {
        x = t.Get(1);
        y = t.Get(2);
    }
    return {float(x.ToNumber()), float(y.ToNumber())};
}
}  // namespace

void ScrollListView::Awake() {
    if (!content)
        if (engine::GameObject* c = gameObject()->FindChild("Viewport/Content"))
            content = dynamic_cast<engine::RectTransform*>(c->transform());
    // maxItemCount is no limit here, it sizes the reservation; the max keeps a negative value from
    // turning into a huge unsigned size.
    lengthList.reserve(std::size_t(std::max(0, maxItemCount)));
    reUseCellList.reserve(5);
    if (auto* own = dynamic_cast<engine::RectTransform*>(transform())) viewSize = own->sizeDelta();
    scrollRect = GetComponent<engine::ScrollRect>();
    if (scrollRect) {
        scrollRect->onValueChanged.AddListener(this, [this](engine::Vector2 offset) { OnScrollValueChanged(offset); });
        isVertical = scrollRect->vertical;
    }
}

void ScrollListView::SetLuaDelegate(engine::LuaTable luaTable) {
    luaEnv = std::move(luaTable);
    // Cached functions belong to the previous table, so they go with it.
    luaFunctionDict.clear();
}

engine::LuaFunction ScrollListView::LuaFunction(const std::string& name) {
    auto it = luaFunctionDict.find(name);
    if (it != luaFunctionDict.end()) return it->second;
    engine::LuaFunction fn = luaEnv.GetFunction(name);
    if (!fn) engine::Log::Error("ScrollListView on ", gameObject()->Path(), ": the script table has no function ", name);
    // A missing function is cached too, which keeps the error to one log entry per name and table.
    luaFunctionDict[name] = fn;
    return fn;
}

engine::LuaValues ScrollListView::CallLua(const std::string& name, engine::LuaValues args) {
    engine::LuaFunction fn = LuaFunction(name);
    if (!fn) return {};
    args.insert(args.begin(), engine::LuaValue(luaEnv));
    return fn.Call(args);
}

void ScrollListView::ReloadData() {
    Clear();
    InitData();
    UpdateListView();
}

void ScrollListView::Clear() {
    for (auto& [index, cell] : cellList)
        if (cell) engine::Object::Destroy(cell->gameObject());
    for (auto& cell : reUseCellList)
        if (cell) engine::Object::Destroy(cell->gameObject());
    reUseCellList.clear();
    cellList.clear();
    lengthList.clear();
}

void ScrollListView::InitCellCount() {
    if (ViewDelegate) {
        count = ViewDelegate->CellCount();
    } else if (luaEnv) {
        engine::LuaValues out = CallLua("CellCount", {});
        if (!out.empty()) count = out[0].ToInt();
    }
}

engine::Vector2 ScrollListView::GetCellSizeByIndex(int index) {
    if (ViewDelegate) return ViewDelegate->CellSizeByIndex(index);
    if (luaEnv) {
        engine::LuaValues out = CallLua("CellSizeByIndex", {engine::LuaValue(index)});
        return out.empty() ? engine::Vector2() : AsSize(out[0], isVertical);
    }
    return {};
}

engine::RectTransform* ScrollListView::CellAtIndex(engine::RectTransform* cell, int index) {
    if (ViewDelegate) return ViewDelegate->CellAtIndex(cell, index);
    if (luaEnv) {
        engine::LuaValues out = CallLua("CellAtIndex", {engine::LuaValue(static_cast<engine::Object*>(cell)), engine::LuaValue(index)});
        return out.empty() ? nullptr : AsCell(out[0]);
    }
    return cell;
}

void ScrollListView::InitData() {
    InitCellCount();
    lengthList.clear();  // entry i is cell i
    float total = 0;
    for (int i = 0; i < count; ++i) {
        engine::Vector2 size = GetCellSizeByIndex(i);
        float along = isVertical ? size.y : size.x;
        float start = total;
        total += along;
        // Horizontal entries mix signs: x is the positive start that places the cell, y the
        // negative end compared with the content's position. Three cells of 100 give (0, -100),
        // (100, -200), (200, -300); in a vertical list (0, 100), (100, 200), (200, 300).
        lengthList.push_back(isVertical ? engine::Vector2(start, total) : engine::Vector2(start, -total));
    }
    if (content) content->SetSizeDelta(isVertical ? engine::Vector2(0, total) : engine::Vector2(total, 0));
}

// The first span that holds pos wins, and a pos beyond either end gives the first or last cell.
// With cells of 100, a vertical pos of 150 gives 1 and the shared edge at 100 gives 0. In a
// horizontal list -150 lies past entry 0, which ends at -100, and gives 1.
int ScrollListView::GetListIndexByPos(float pos) const {
    if (lengthList.empty()) return 0;
    int last = int(lengthList.size()) - 1;
    int n = std::min(count, int(lengthList.size()));
    if (isVertical) {
        if (pos > lengthList.back().y) return last;
        if (pos <= lengthList[0].x) return 0;
        for (int i = 0; i < n; ++i)
            if (lengthList[std::size_t(i)].x <= pos && pos <= lengthList[std::size_t(i)].y) return i;
    } else {
        if (pos < lengthList.back().y) return last;
        if (pos >= lengthList[0].x) return 0;
        for (int i = 0; i < n; ++i)
            if (pos <= lengthList[std::size_t(i)].x && pos >= lengthList[std::size_t(i)].y) return i;
    }
    return 0;
}

void ScrollListView::UpdateListView() {
    if (!content) return;
    engine::Vector2 at = content->anchoredPosition();
    float p = isVertical ? at.y : at.x;
    // With cells of 100 and a view of 300, a vertical offset of 150 spans 150 to 450, which is
    // cells 1 to 4.
    float q = isVertical ? p + viewSize.y : p - viewSize.x;
    int first = GetListIndexByPos(p);
    int last = GetListIndexByPos(q);
    if (first > last) std::swap(first, last);

    // Cells out of range are freed before the fill below, so one that leaves at one end can serve
    // the other end in the same pass.
    if (IsReuser) {
        for (auto it = cellList.begin(); it != cellList.end();) {
            if (it->first < first || it->first > last) {
                if (engine::RectTransform* cell = it->second.get()) {
                    reUseCellList.push_back(it->second);
                    cell->gameObject()->SetActive(false);
                }
                it = cellList.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (ViewDelegate) ViewDelegate->StartUpdate();

    for (int i = first; i <= last; ++i) {
        auto shown = cellList.find(i);
        if (shown != cellList.end() && shown->second) continue;
        // An empty list still yields index 0 for both ends; this keeps it from reading lengthList.
        if (i >= int(lengthList.size())) continue;
        engine::RectTransform* taken = nullptr;
        while (!taken && !reUseCellList.empty()) {
            taken = reUseCellList.front().get();  // a cell destroyed elsewhere is skipped
            reUseCellList.erase(reUseCellList.begin());
        }
        engine::RectTransform* cell = CellAtIndex(taken, i);
        // A taken cell the source did not use goes back to the free cells, so none is lost.
        if (taken && cell != taken && IsAlive(taken)) reUseCellList.insert(reUseCellList.begin(), engine::Ref<engine::RectTransform>(taken));
        // A null answer stores nothing, so the next pass over this index asks the source again.
        if (!cell || !IsAlive(cell)) continue;
        cell->gameObject()->SetParent(content->gameObject(), false);
        cell->gameObject()->SetActive(true);
        cellList[i] = cell;
        float start = lengthList[std::size_t(i)].x;
        cell->SetAnchoredPosition(isVertical ? engine::Vector2(0, -start) : engine::Vector2(start, 0));
    }
}

void ScrollListView::OnScrollValueChanged(engine::Vector2) { UpdateListView(); }

engine::Vector2 ScrollListView::GetContentSize() const { return content ? content->rect().size() : engine::Vector2(); }

}  // namespace FrameWork
