#pragma once
// A pager over the active children of a grid: a drag moves at most one page forward or back and
// a vertical scroll view glides to that page. The first page is the map panel's shown index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

class UICenterOnChild : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    float scrollSpeed = 8;
    engine::Ref<engine::GameObject> UIGrid;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<float> pageArray;
    float targetPagePosition = 0;
    bool isDrag = false;
    int pageCount = 0;
    int currentPage = 0;
    std::vector<engine::Ref<engine::GameObject>> items;
    float startPos = 0;
    int dirMove = -1;
    bool startSettingPos = false;
    std::vector<engine::Ref<engine::GameObject>> itemsT;  // entry p is the item of page p

    void Awake() override;
    void OnEnable() override;
    void Start() override { InitPageArray(); }
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void InitPageArray();
    void ToRight();
    void ToLeft();
    void SettingItemScale(int itemIndex);
    int GetCurrentPageIndex() const { return currentPage; }
    int GetTotalPages() const { return pageCount; }
    void SetCurrentPageIndex(int index);

private:
    // A stored index may be anything: it is brought into the pages.
    int ClampPage(int page) const;
    float PagePosition(int page) const;
    void ScaleItem(int page, float scale);
    float AxisPosition();
    void OpenAtShownIndex();
    bool built_ = false;
};
