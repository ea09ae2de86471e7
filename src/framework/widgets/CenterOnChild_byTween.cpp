/*
 * Works out once, in Awake, the content position that centres each child, then uses that table to
 * pick the nearest child while dragging and to slide the content there at the end. Children added
 * or resized later are not in the table. The drag handlers share _curCenterChildIndex: a new drag
 * clears it, each move and the end set it, and SetCellScale reads it.
 */
#include "framework/widgets/CenterOnChild_byTween.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* CenterOnChild_byTween::CurCenterChildItem() const {
    // The index is -1 until a drag has picked a child, and the child count may have shrunk since
    // the table was built.
    if (!_content || _curCenterChildIndex < 0 || _curCenterChildIndex >= _content->childCount()) return nullptr;
    return _content->GetChild(_curCenterChildIndex);
}

void CenterOnChild_byTween::Awake() {
    _scrollView = GetComponent<engine::ScrollRect>();
    if (!_scrollView) {
        engine::Log::Error("CenterOnChild_byTween on ", gameObject()->Path(), ": no scroll view");
        return;
    }
    if (_scrollView->content) _content = _scrollView->content->gameObject();
    BuildPositions();
    // Centring the first or last child can move the content past the view's edge, which a
    // restricting mode would pull back.
    _scrollView->movementType = engine::ScrollRect::MovementType::Unrestricted;
}

// The index must be in range and _content set; BuildPositions loops over the live child count.
float CenterOnChild_byTween::GetChildItemWidth(int index) const { return RT(_content->GetChild(index))->sizeDelta().x; }
float CenterOnChild_byTween::GetChildItemHeight(int index) const { return RT(_content->GetChild(index))->sizeDelta().y; }

void CenterOnChild_byTween::BuildPositions() {
    _childrenPos.clear();
    engine::LayoutGroup* group = _content ? _content->GetComponent<engine::LayoutGroup>() : nullptr;
    if (!group) engine::Log::Error("CenterOnChild_byTween on ", gameObject()->Path(), ": the content has no layout group");
    else engine::Log::Debug("不为空");
    if (!Axis()) return;
    // Casting a null group gives null, so a missing group ends in the last branch.
    auto* horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(group);
    auto* vertical = dynamic_cast<engine::VerticalLayoutGroup*>(group);
    auto* grid = dynamic_cast<engine::GridLayoutGroup*>(group);
    engine::Rect view = RT(gameObject())->rect();
    int n = _content ? _content->childCount() : 0;
    if (Dir == ScrollDir::Horizontal && horizontal) {
        // View 600 wide, children 200 and 100, spacing 20: the first position is 300 - 100 = 200,
        // the second 200 - (20 + 50 + 100) = 30. Later children need the content further left, so
        // values fall.
        for (int i = 0; i < n; ++i) {
            float w = GetChildItemWidth(i);
            _childrenPos.push_back(i == 0 ? view.width / 2 - w / 2
                                          : _childrenPos.back() - (horizontal->spacing + w / 2 + GetChildItemWidth(i - 1) / 2));
        }
    } else if (Dir == ScrollDir::Horizontal && grid) {
        // A grid is treated as a single line along the axis: each child advances by one cell plus
        // spacing.
        for (int i = 0; i < n; ++i)
            _childrenPos.push_back(i == 0 ? view.width / 2 - grid->cellSize.x / 2 : _childrenPos.back() - (grid->cellSize.x + grid->spacing.x));
    } else if (Dir == ScrollDir::Vertical && vertical) {
        // Here values rise, because y grows upward. View 400 high, children 100 and 60, spacing
        // 10: 50 - 200 = -150, then -150 + (10 + 30 + 50) = -60.
        for (int i = 0; i < n; ++i) {
            float h = GetChildItemHeight(i);
            _childrenPos.push_back(i == 0 ? h / 2 - view.height / 2
                                          : _childrenPos.back() + (vertical->spacing + h / 2 + GetChildItemHeight(i - 1) / 2));
        }
    } else if (Dir == ScrollDir::Vertical && grid) {
        for (int i = 0; i < n; ++i)
            _childrenPos.push_back(i == 0 ? grid->cellSize.y / 2 - view.height / 2 : _childrenPos.back() + (grid->cellSize.y + grid->spacing.y));
    } else {
        // The table stays empty, so a drag end slides the content to 0 with no child centred.
        engine::Log::Error("CenterOnChild_byTween on ", gameObject()->Path(), ": the scroll axis does not fit the content's layout group");
    }
}

float CenterOnChild_byTween::ContentPos() const {
    engine::Vector2 p = RT(_content.get())->anchoredPosition();
    return Dir == ScrollDir::Horizontal ? p.x : p.y;
}

float CenterOnChild_byTween::FindClosestChildPos(float currentPos, int& curCenterChildIndex) const {
    curCenterChildIndex = -1;
    float best = std::numeric_limits<float>::infinity();
    float result = 0;
    for (std::size_t i = 0; i < _childrenPos.size(); ++i) {
        float d = std::fabs(_childrenPos[i] - currentPos);
        // The table is ordered along the axis, so once the distance stops shrinking the nearest is
        // found. With 200, 30, -140 and the content at 50, distances are 150, 20, 190: index 1. A
        // tie keeps the earlier child.
        if (!(d < best)) break;
        curCenterChildIndex = int(i);
        best = d;
        result = _childrenPos[i];
    }
    return result;
}

void CenterOnChild_byTween::OnBeginDrag(engine::PointerEventData&) {
    // A snap still running from the last drag would move the content against the pointer.
    if (_content) engine::Tween::Kill(_content->transform());
    _curCenterChildIndex = -1;
}

void CenterOnChild_byTween::OnDrag(engine::PointerEventData&) {
    if (!_content) return;
    // Only the index is wanted here; the content stays under the pointer's control.
    if (Axis()) FindClosestChildPos(ContentPos(), _curCenterChildIndex);
    engine::Log::Debug("拖拽中");
    SetCellScale();
}

void CenterOnChild_byTween::OnEndDrag(engine::PointerEventData&) {
    if (!_content) return;
    if (Axis()) {
        // Left-over scroll speed would push against the tween.
        if (_scrollView) _scrollView->StopMovement();
        float target = FindClosestChildPos(ContentPos(), _curCenterChildIndex);
        engine::RectTransform* rt = RT(_content.get());
        // The last argument picks the coordinate to animate, 0 for x and 1 for y.
        engine::Tween::ToAxis([rt] { return rt->anchoredPosition(); }, [rt](engine::Vector2 p) { rt->SetAnchoredPosition(p); },
                              target, ToCenterTime, Dir == ScrollDir::Horizontal ? 0 : 1)
            ->SetTarget(rt);
    }
    SetCellScale();
}

void CenterOnChild_byTween::SetCellScale() {
    if (!_content) return;
    for (int i = 0; i < _content->childCount(); ++i) {
        // With index -1 every child gets UnCenterScale.
        float s = i == _curCenterChildIndex ? CenterScale : UnCenterScale;
        _content->GetChild(i)->transform()->SetLocalScale(engine::Vector3(s, s, s));
    }
}
