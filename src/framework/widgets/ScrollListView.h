#pragma once
// A recycling list on a scroll view: cells laid out one after another along one axis, only the
// ones in view kept, and those that scroll out handed back to the data source for reuse. The
// source is a program object (ListViewDelegate) or a script table whose "CellCount",
// "CellSizeByIndex" and "CellAtIndex" are called by name, method-style.
//
// Positions are the content's anchored position: for a vertical list the content hangs from
// the view's top (anchor and pivot y 1) and its y grows as the list scrolls on; for a
// horizontal one it starts at the view's left (anchor and pivot x 0) and its x runs negative.
//
// Script conversions: the index goes as a number (0 for the first cell); a cell goes as an
// object handle (its RectTransform) and may come back as the RectTransform or its GameObject;
// a size is a table {x = .., y = ..} (or {w, h}) or a single number for the axis; the count is
// truncated toward zero, and a negative one counts as none.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/script/LuaState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/widgets/ListViewDelegate.h"

namespace FrameWork {

class ScrollListView : public engine::Component {
public:
    engine::Ref<engine::RectTransform> content;
    int maxItemCount = 20;
    bool isVertical = true;
    std::map<int, engine::Ref<engine::RectTransform>> cellList;
    std::vector<engine::Ref<engine::RectTransform>> reUseCellList;
    std::vector<engine::Vector2> lengthList;
    int count = 0;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vector2 viewSize;
    bool IsReuser = true;
    std::shared_ptr<ListViewDelegate> ViewDelegate;
    engine::LuaTable luaEnv;
    std::map<std::string, engine::LuaFunction> luaFunctionDict;

    void SetViewDelegate(std::shared_ptr<ListViewDelegate> listViewDelegate) { ViewDelegate = std::move(listViewDelegate); }
    void SetLuaDelegate(engine::LuaTable luaTable);

    void ReloadData();
    void Clear();
    void InitData();
    void InitCellCount();
    engine::Vector2 GetCellSizeByIndex(int index);
    engine::RectTransform* CellAtIndex(engine::RectTransform* cell, int index);
    void UpdateListView();
    int GetListIndexByPos(float pos) const;
    void OnScrollValueChanged(engine::Vector2 offset);
    engine::Vector2 GetContentSize() const;
    bool IsVertical() const { return isVertical; }

    void Awake() override;

private:
    // The script's function under name, looked up once; invalid (logged once) when missing.
    engine::LuaFunction LuaFunction(const std::string& name);
    engine::LuaValues CallLua(const std::string& name, engine::LuaValues args);
};

}  // namespace FrameWork
