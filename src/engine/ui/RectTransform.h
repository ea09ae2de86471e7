#pragma once
// A transform with a rectangle: anchors in the parent's rect, a pivot, a size and an offset.
// The pivot's place in the parent is the anchor rectangle interpolated by the pivot, moved by
// anchoredPosition; the size is the anchor rectangle's size plus sizeDelta.
//
// anchoredPosition is the source of truth; the inherited localPosition is kept in step with it
// (and with the parent's rect) by every setter and by the canvas layout pass. A direct write to
// localPosition (a tween, SetPosition, a re-parent that keeps the world position) is adopted into
// anchoredPosition the next time the rect transform syncs.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    // Edges of the rect relative to the anchor rectangle's corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent (anchors 0..1, no offsets).
    void Stretch();
    // Size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at inset, with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The laid-out rectangle in local space (x, y: its lower-left corner relative to the pivot).
    Rect rect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // The parent's rect as this rect transform sees it (zero for a non-rect parent).
    Rect ParentRect() const;
    // Brings localPosition in step with anchoredPosition and the parent's rect; with children,
    // the whole subtree.
    void Sync();
    void SyncTree();

    void CopyLocalFrom(const Transform& o) override;
    std::string Describe() const override;

    // Showing, hiding, moving and adding children change what layouts see.
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class LayoutRebuilder;
    friend struct RectTransformUtility;
    // The rect's plane in world space and the way back to its local space, as position(),
    // rotation() and worldToLocalMatrix() answer them; kept until this transform or one above it
    // takes a new change stamp (screen points are mapped into the same rects every frame).
    struct Plane {
        Vector3 origin, normal;
        Matrix4x4 worldToLocal;
    };
    const Plane& WorldPlane() const;

    Vector2 AnchorReference(const Rect& parent) const;
    void Changed();  // after a setter: sync self and children
    void Discard();  // forgets a pending direct move
    void InvalidateRects();  // this rect and those below it are computed again when asked

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchored_;
    Vector2 ref_;        // anchor reference point last applied
    Vector2 written_;    // localPosition.xy last written here
    // The rect as last computed; valid until this rect or one above it changes. When a rect is
    // invalid so is every rect below it, so invalidation stops at the first invalid one.
    mutable Rect rect_;
    mutable bool rectValid_ = false;
    mutable Plane plane_;
    mutable uint64_t planeStamp_ = 0;
    mutable bool planeValid_ = false;
    bool layoutQueued_ = false;
    unsigned layoutPass_ = 0;
};

// Screen-space helpers. camera: nullptr for an overlay canvas.
struct CanvasCamera;
struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const CanvasCamera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const CanvasCamera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const CanvasCamera* camera, Vector3 world);
};

// The rect transform of a UI object, or of a component's object: every object made under a
// canvas has one in place of its plain transform.
class GameObject;
class Component;
RectTransform* RT(GameObject* g);
RectTransform* RT(Component* c);

}  // namespace engine
