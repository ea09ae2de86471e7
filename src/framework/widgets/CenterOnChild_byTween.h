#pragma once
// Snaps a scroll view's content so that the child nearest the view's centre is centred when a
// drag ends, and shows that child at CenterScale and the others at UnCenterScale.
//
// The content is expected anchored at the view's left edge (horizontal: anchor and pivot x 0)
// or top edge (vertical: anchor and pivot y 1), its first child starting there; the positions
// are anchored positions of the content along the axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

class CenterOnChild_byTween : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    ScrollDir Dir = ScrollDir::Horizontal;
    float ToCenterTime = 0.5f;
    float CenterScale = 1;
    float UnCenterScale = 0.9f;
    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<engine::GameObject> _content;
    std::vector<float> _childrenPos;
    int _curCenterChildIndex = -1;

    engine::GameObject* CurCenterChildItem() const;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void SetCellScale();
    float GetChildItemWidth(int index) const;
    float GetChildItemHeight(int index) const;
    // The nearest position to currentPos, scanning while the distance shrinks; sets the index
    // (-1 and 0 with no positions).
    float FindClosestChildPos(float currentPos, int& curCenterChildIndex) const;

private:
    void BuildPositions();
    float ContentPos() const;
    bool Axis() const { return Dir == ScrollDir::Horizontal || Dir == ScrollDir::Vertical; }
};
