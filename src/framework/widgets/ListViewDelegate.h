#pragma once
// The program's data source of a ScrollListView.
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace FrameWork {

class ListViewDelegate {
public:
    virtual ~ListViewDelegate() = default;
    // The size of cell index; only the component along the list's axis counts.
    virtual engine::Vector2 CellSizeByIndex(int index) = 0;
    virtual int CellCount() = 0;
    // Fills cell (a reused cell, or nullptr) for index and returns the cell to show, or nullptr
    // to leave the index empty for now.
    virtual engine::RectTransform* CellAtIndex(engine::RectTransform* cell, int index) = 0;
    // Called at the start of every layout pass, before any CellAtIndex.
    virtual void StartUpdate() {}
};

}  // namespace FrameWork
