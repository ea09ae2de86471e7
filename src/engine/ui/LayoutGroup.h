#pragma once
// Layout groups place their active children in sibling order; a content size fitter sizes its
// own rect to what its content prefers. The layout pass runs them top-down, for the parts of
// the interface that changed (see LayoutRebuilder), before events and drawing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct LayoutUtility {
    // axis 0: width, 1: height. Absent values read 0.
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);  // at least the min size
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static bool IgnoresLayout(const RectTransform* rt);
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions and sizes the children (the layout pass calls it).
    virtual void SetLayout() = 0;
    void OnEnable() override;
    void OnDisable() override;
    // Children taking part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    RectTransform* Self() const;
    // Offset of a block of `size` inside `available` along an axis, by the alignment.
    float AlignmentOffset(int axis, float available, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    void SetLayout() override;
    float minWidth() const override { return Total(0, false); }
    float preferredWidth() const override { return Total(0, true); }
    float minHeight() const override { return Total(1, false); }
    float preferredHeight() const override { return Total(1, true); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    float ChildSize(RectTransform* c, int axis, bool preferred) const;
    float Total(int axis, bool preferred) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return preferredWidth(); }
    float minHeight() const override { return preferredHeight(); }

private:
    void Counts(int n, int& cols, int& rows) const;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
    void OnEnable() override;
    void OnDisable() override;
};

namespace UILayout {
// Lays out one tree now, whatever changed.
void Update(RectTransform* root);
// Lays out what changed since the last pass (see LayoutRebuilder).
void UpdateAll();
}  // namespace UILayout

}  // namespace engine
