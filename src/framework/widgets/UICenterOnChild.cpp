/*
 * Turns drags on a scroll view into steps between evenly spaced pages. Start builds the page list
 * and opens the stored index; a drag then previews the neighbour by scale, its end moves
 * currentPage, and Update glides a vertical view to targetPagePosition. Pages are positions from 0
 * to 1 in pageArray, and itemsT holds the matching objects under the same index.
 */
#include "framework/widgets/UICenterOnChild.h"

#include <algorithm>

#include "data/profile/AccountData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void UICenterOnChild::Awake() { scrollRect = GetComponent<engine::ScrollRect>(); }

void UICenterOnChild::OnEnable() {
    // On the first enable the pages are not built yet; InitPageArray opens the shown page itself
    // that time.
    if (built_) OpenAtShownIndex();
}

int UICenterOnChild::ClampPage(int page) const { return pageCount <= 0 ? 0 : std::clamp(page, 0, pageCount - 1); }

float UICenterOnChild::PagePosition(int page) const {
    return page >= 0 && page < int(pageArray.size()) ? pageArray[std::size_t(page)] : 0.0f;
}

void UICenterOnChild::ScaleItem(int page, float scale) {
    if (page < 0 || page >= int(itemsT.size()) || !itemsT[std::size_t(page)]) return;
    itemsT[std::size_t(page)]->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void UICenterOnChild::OpenAtShownIndex() {
    currentPage = ClampPage(AccountData::mapPanelShowIndex);
    targetPagePosition = PagePosition(currentPage);
    SettingItemScale(currentPage);
}

void UICenterOnChild::InitPageArray() {
    if (UIGrid) {
        for (int i = 0; i < UIGrid->childCount(); ++i) {
            engine::GameObject* child = UIGrid->GetChild(i);
            if (!child->activeSelf()) continue;
            // An object already listed is not added again, so a second build makes no duplicate
            // pages.
            if (std::none_of(items.begin(), items.end(), [child](auto& r) { return r.get() == child; })) items.emplace_back(child);
        }
    }
    // Pages run against the list order: items A, B, C become pages C, B, A, placed at 0, 0.5 and
    // 1.
    itemsT.assign(items.rbegin(), items.rend());
    pageCount = int(items.size());
    pageArray.assign(std::size_t(pageCount), 0.0f);
    // One page sits at 0: there is no span to divide.
    if (pageCount > 1) {
        float step = 1.0f / float(pageCount - 1);
        for (int p = 0; p < pageCount; ++p) pageArray[std::size_t(p)] = step * float(p);
    }
    built_ = true;
    OpenAtShownIndex();
}

void UICenterOnChild::Update() {
    if (isDrag || !scrollRect || !scrollRect->vertical) return;
    float now = scrollRect->verticalNormalizedPosition();
    // Each frame closes a share of the remaining gap, so the glide slows near its target: at speed
    // 8 and 0.02 s per frame the share is 16%.
    float v = engine::Mathf::Lerp(now, targetPagePosition, engine::Mathf::Clamp01(scrollSpeed * engine::Time::deltaTime()));
    scrollRect->SetVerticalNormalizedPosition(engine::Mathf::Clamp01(v));
}

float UICenterOnChild::AxisPosition() {
    if (!scrollRect) return 0;
    return scrollRect->horizontal ? scrollRect->horizontalNormalizedPosition() : scrollRect->verticalNormalizedPosition();
}

void UICenterOnChild::OnBeginDrag(engine::PointerEventData&) { isDrag = true; }

void UICenterOnChild::OnDrag(engine::PointerEventData&) {
    float a = AxisPosition();
    // The first drag event just records where the scroll stood; later ones are compared with it to
    // find the direction.
    if (!startSettingPos) {
        startSettingPos = true;
        startPos = a;
        return;
    }
    int c = currentPage;
    // The scales are a preview, and currentPage stays put until OnEndDrag. ScaleItem ignores a
    // neighbour outside the pages, so c - 1 and c + 1 need no check.
    if (a < startPos) {
        if (c <= 0) return;
        ScaleItem(c, 0.8f);
        ScaleItem(c - 1, 1);
        ScaleItem(c + 1, 0.8f);
        dirMove = 0;
    } else if (a > startPos) {
        if (c >= pageCount - 1) return;
        ScaleItem(c, 0.8f);
        ScaleItem(c + 1, 1);
        ScaleItem(c - 1, 0.8f);
        dirMove = 1;
    }
}

void UICenterOnChild::OnEndDrag(engine::PointerEventData&) {
    isDrag = false;
    if (dirMove == 0) ToLeft();
    else if (dirMove == 1) ToRight();
    else return;
    dirMove = -1;
    startSettingPos = false;
}

void UICenterOnChild::ToRight() {
    if (currentPage < pageCount - 1) {
        ++currentPage;
        targetPagePosition = PagePosition(currentPage);
    }
}

void UICenterOnChild::ToLeft() {
    if (currentPage >= 1) {
        --currentPage;
        targetPagePosition = PagePosition(currentPage);
    }
}

void UICenterOnChild::SettingItemScale(int itemIndex) {
    for (int p = 0; p < int(itemsT.size()); ++p) ScaleItem(p, 0.8f);
    ScaleItem(itemIndex, 1);
}

void UICenterOnChild::SetCurrentPageIndex(int index) {
    currentPage = ClampPage(index);
    targetPagePosition = PagePosition(currentPage);
}
