/*
 * Computes the sizes that rects ask for and places children from them. LayoutUtility merges the
 * ILayoutElement components of one object into a single number per axis; since groups are layout
 * elements too, asking a group walks down through its children. SetLayout() then goes the other
 * way: it reads the group's own rect, which must already be final, and writes position and size
 * into each child. The fitter instead writes the size of its own rect. Enabling or disabling one
 * of these components queues the layout around it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- sizes

namespace {
enum class Kind { Min, Preferred, Flexible };

float Query(const ILayoutElement& e, int axis, Kind k) {
    if (axis == 0) return k == Kind::Min ? e.minWidth() : k == Kind::Preferred ? e.preferredWidth() : e.flexibleWidth();
    return k == Kind::Min ? e.minHeight() : k == Kind::Preferred ? e.preferredHeight() : e.flexibleHeight();
}

// Picks one value from the enabled layout elements on the object. Negative values are skipped
// before priorities are compared, so a LayoutElement (priority 1) with preferred width 50 beats a
// group (priority 0) asking for 120, but one left at -1 lets the 120 through. A null rect or no
// value gives 0.
float Resolve(const RectTransform* rt, int axis, Kind k) {
    if (!rt) return 0;
    int bestPriority = -1 << 30;
    float best = 0;
    bool any = false;
    for (auto& c : rt->gameObject()->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        // An element that opts out of its parent's layout contributes no sizes either.
        if (auto* le = dynamic_cast<const LayoutElement*>(e); le && le->ignoreLayout) continue;
        float v = Query(*e, axis, k);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (!any || p > bestPriority) { bestPriority = p; best = v; any = true; }
        else if (p == bestPriority) best = std::max(best, v);
    }
    return any ? best : 0;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Resolve(rt, axis, Kind::Min); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    // The two kinds are resolved separately and may come from different components, so the
    // preferred size can come out below the minimum without this max.
    return std::max(Resolve(rt, axis, Kind::Min), Resolve(rt, axis, Kind::Preferred));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Resolve(rt, axis, Kind::Flexible); }
// Needs a non-null rt, unlike the size queries; LayoutChildren() checks before calling.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    for (auto* le : rt->gameObject()->GetComponents<LayoutElement>())
        if (le->enabled() && le->ignoreLayout) return true;
    return false;
}

// ---- turning layout on and off queues the layout it belongs to

namespace {
// During a layout pass the mark is dropped by LayoutRebuilder, as is a null rect.
void Mark(Component* c) { LayoutRebuilder::MarkLayoutForRebuild(ComponentAs<RectTransform>(c->transform())); }
}  // namespace

void LayoutGroup::OnEnable() { Mark(this); }
void LayoutGroup::OnDisable() { Mark(this); }
void ContentSizeFitter::OnEnable() { Mark(this); }
void ContentSizeFitter::OnDisable() { Mark(this); }
void LayoutElement::OnEnable() { Mark(this); }
void LayoutElement::OnDisable() { Mark(this); }

// ---- LayoutGroup

RectTransform* LayoutGroup::Self() const { return ComponentAs<RectTransform>(transform()); }

// The size queries and SetLayout() both use this list, so a child that is skipped here neither
// takes up room nor gets moved.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    GameObject* g = gameObject();
    for (int i = 0; i < g->childCount(); ++i) {
        GameObject* c = g->GetChild(i);
        if (!c->activeSelf() || c->IsDestroying()) continue;
        auto* rt = ComponentAs<RectTransform>(c->transform());
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

// Relies on the order of TextAnchor: three per row, top row first. MiddleRight is 5, so the column
// is 5 % 3 = 2 (factor 1) and the row 5 / 3 = 1 (factor 0.5). A block larger than the space gives
// a negative offset: 140 centred in 100 starts at -20 and sticks out equally on both sides.
float LayoutGroup::AlignmentOffset(int axis, float available, float size) const {
    int a = int(childAlignment);
    // horizontal: column 0 left, 1 centre, 2 right; vertical: row 0 top, 1 middle, 2 bottom
    float t = axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
    return (available - size) * t;
}

// pos is measured from the parent's left or top edge. The child's anchors on this axis are moved
// to that edge, replacing what was set before.
void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos, float size) const {
    c->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos) const {
    Rect r = c->rect();
    SetChildAlongAxis(c, axis, pos, axis == 0 ? r.width : r.height);
}

// ---- horizontal / vertical

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* c, int axis, bool preferred) const {
    bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    // An uncontrolled child keeps its current size, which then counts as both its minimum and its
    // preferred size.
    if (!controlled) {
        Rect r = c->rect();
        return axis == 0 ? r.width : r.height;
    }
    return preferred ? LayoutUtility::GetPreferredSize(c, axis) : LayoutUtility::GetMinSize(c, axis);
}

// Sums the children along the main axis and takes the largest across it. A vertical group with
// heights 20, 30 and 40, spacing 5 and padding 10 at top and bottom needs 90 + 10 + 20 = 120.
float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    auto kids = LayoutChildren();
    int mainAxis = vertical_ ? 1 : 0;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float total = 0;
    for (auto* c : kids) {
        float s = ChildSize(c, axis, preferred);
        total = axis == mainAxis ? total + s : std::max(total, s);
    }
    if (axis == mainAxis && kids.size() > 1) total += spacing * float(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    auto kids = LayoutChildren();
    Rect r = self->rect();
    int mainAxis = vertical_ ? 1 : 0;
    // Width is written before height is asked for, so a preferred height that depends on the width
    // sees the new one.
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float size = axis == 0 ? r.width : r.height;
        float start = axis == 0 ? padding.left : padding.top;
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        if (axis != mainAxis) {
            for (auto* c : kids) {
                float s;
                if (control) {
                    float mn = LayoutUtility::GetMinSize(c, axis);
                    float pref = LayoutUtility::GetPreferredSize(c, axis);
                    bool grow = expand || LayoutUtility::GetFlexibleSize(c, axis) > 0;
                    // A growing child fills the inner space and others stop at their preferred
                    // size; the minimum wins over both, even if the child then overflows.
                    s = std::max(mn, grow ? inner : std::min(pref, inner));
                } else {
                    Rect cr = c->rect();
                    s = axis == 0 ? cr.width : cr.height;
                }
                float pos = start + AlignmentOffset(axis, inner, s);
                SetChildAlongAxis(c, axis, pos, s);
            }
            continue;
        }
        // Main axis: preferred sizes, then the space left goes to flexible (or all, when forced).
        std::vector<float> sizes, flex;
        float used = 0, flexTotal = 0;
        for (auto* c : kids) {
            float s = ChildSize(c, axis, true);
            float f = control ? LayoutUtility::GetFlexibleSize(c, axis) : 0;
            // Forced expansion gives each child a weight of at least 1, so children without a
            // flexible size share the extra space too.
            if (control && expand) f = std::max(f, 1.0f);
            sizes.push_back(s);
            flex.push_back(f);
            used += s;
            flexTotal += f;
        }
        if (kids.size() > 1) used += spacing * float(kids.size() - 1);
        float extra = inner - used;
        if (control && extra > 0 && flexTotal > 0) {
            // With inner 300, spacing 10, preferred sizes 100 and 50 and weights 1 and 3, 140 is
            // left over; the children get 35 and 105 of it and end at 135 and 155.
            for (size_t i = 0; i < kids.size(); ++i) sizes[i] += extra * flex[i] / flexTotal;
            used = inner;
        } else if (control && extra < 0) {
            // Shrink towards the minimum sizes when there is too little room.
            float minTotal = 0, prefTotal = 0;
            for (size_t i = 0; i < kids.size(); ++i) {
                minTotal += LayoutUtility::GetMinSize(kids[i], axis);
                prefTotal += sizes[i];
            }
            float room = inner - (kids.size() > 1 ? spacing * float(kids.size() - 1) : 0);
            // t is how far between minimum and preferred the children can stay. For room 200,
            // minimums 50 and 100 and preferred sizes 150 and 150, t = 50 / 150, giving about 83.3
            // and 116.7. Below the minimum total t is 0 and the children overflow. The comparison
            // also avoids dividing by zero when both totals are equal.
            float t = prefTotal > minTotal ? Mathf::Clamp01((room - minTotal) / (prefTotal - minTotal)) : 1;
            used = 0;
            for (size_t i = 0; i < kids.size(); ++i) {
                float mn = LayoutUtility::GetMinSize(kids[i], axis);
                sizes[i] = mn + (sizes[i] - mn) * t;
                used += sizes[i];
            }
            if (kids.size() > 1) used += spacing * float(kids.size() - 1);
        }
        // When the extra space was handed out, used equals inner and the alignment has no effect.
        float pos = start + AlignmentOffset(axis, inner, used);
        for (size_t i = 0; i < kids.size(); ++i) {
            if (control) SetChildAlongAxis(kids[i], axis, pos, sizes[i]);
            else SetChildAlongAxis(kids[i], axis, pos);
            pos += sizes[i] + spacing;
        }
    }
}

// ---- grid

void GridLayoutGroup::Counts(int n, int& cols, int& rows) const {
    // A constraintCount below 1 would divide by zero. The other count is rounded up: 7 children in
    // 3 columns take (7 + 2) / 3 = 3 rows.
    int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = k;
        rows = (n + k - 1) / k;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = k;
        cols = (n + k - 1) / k;
    } else {
        RectTransform* self = Self();
        float w = self ? self->rect().width : 0;
        float cw = cellSize.x + spacing.x;
        // Adding one spacing accounts for the last column having none after it: width 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from
        // losing a column that fits exactly.
        cols = cw > 0 ? std::max(1, int(std::floor((w - padding.horizontal() + spacing.x + 0.001f) / cw))) : 1;
        rows = (n + cols - 1) / cols;
    }
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
}

float GridLayoutGroup::preferredWidth() const {
    int cols, rows, n = int(LayoutChildren().size());
    // Aims for a roughly square grid instead of reading the current width: 5 children ask for 3
    // columns.
    if (constraint == Constraint::Flexible) cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    else Counts(n, cols, rows);
    if (n == 0) cols = 0;
    return padding.horizontal() + cellSize.x * float(cols) + spacing.x * float(std::max(0, cols - 1));
}

float GridLayoutGroup::preferredHeight() const {
    int cols, rows, n = int(LayoutChildren().size());
    // In Flexible mode this depends on the current width, so the width has to be settled first.
    Counts(n, cols, rows);
    if (n == 0) rows = 0;
    return padding.vertical() + cellSize.y * float(rows) + spacing.y * float(std::max(0, rows - 1));
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    auto kids = LayoutChildren();
    int n = int(kids.size());
    // With no children a count can be 0, which the divisions below could not take.
    if (n == 0) return;
    int cols, rows;
    Counts(n, cols, rows);
    // Recounts the lines really filled, so empty ones do not shift the alignment or the flipped
    // corners. Four children under a fixed 3 columns, filled vertically, have 2 rows and therefore
    // use just 2 columns.
    if (startAxis == Axis::Horizontal) rows = (n + cols - 1) / cols;
    else cols = (n + rows - 1) / rows;
    Rect r = self->rect();
    float usedW = cellSize.x * float(cols) + spacing.x * float(cols - 1);
    float usedH = cellSize.y * float(rows) + spacing.y * float(rows - 1);
    float x0 = padding.left + AlignmentOffset(0, r.width - padding.horizontal(), usedW);
    float y0 = padding.top + AlignmentOffset(1, r.height - padding.vertical(), usedH);
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int cx = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int cy = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors the cell inside the block: with 3 columns, child 3 is in column 0 of row 1 and
        // moves to column 2.
        if (flipX) cx = cols - 1 - cx;
        if (flipY) cy = rows - 1 - cy;
        SetChildAlongAxis(kids[size_t(i)], 0, x0 + (cellSize.x + spacing.x) * float(cx), cellSize.x);
        SetChildAlongAxis(kids[size_t(i)], 1, y0 + (cellSize.y + spacing.y) * float(cy), cellSize.y);
    }
}

// ---- fitter

void ContentSizeFitter::SetLayout() {
    auto* rt = ComponentAs<RectTransform>(transform());
    if (!rt) return;
    // Width goes first, so a height that depends on it is asked for at the new width.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        float s = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
    }
}

}  // namespace engine
