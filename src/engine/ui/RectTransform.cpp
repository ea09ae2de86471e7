/*
 * Derives a rect's size and local position from its parent's rect, its anchors, pivot and size
 * delta. Sizes are computed on demand and cached until InvalidateRects(). Positions are pushed:
 * Sync() writes reference point plus anchored_ into localPosition_ and remembers the result in
 * written_, so a later difference between the two shows that someone moved the transform directly.
 * Setters that change the shape therefore settle anchored_, invalidate, sync the subtree and queue
 * layout, in that order. The end of the file maps screen points into a rect for hit tests.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {
float LerpF(float a, float b, float t) { return a + (b - a) * t; }
// Exact comparison is intended: written_ is copied into localPosition_ unchanged, and a tolerance
// would miss small direct moves.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

Rect RectTransform::ParentRect() const {
    auto* g = gameObject();
    GameObject* p = g ? g->parent() : nullptr;
    auto* prt = p ? ComponentAs<RectTransform>(p->transform()) : nullptr;
    return prt ? prt->rect() : Rect();
}

Rect RectTransform::rect() const {
    if (rectValid_) return rect_;
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
    rectValid_ = true;
    return rect_;
}

void RectTransform::InvalidateRects() {
    // Stopping here is enough because a rect is computed from its parent's: a valid child implies
    // a valid parent, so below an invalid rect there is nothing left to clear.
    if (!rectValid_) return;
    rectValid_ = false;
    auto* g = gameObject();
    if (!g) return;
    for (int i = 0; i < g->childCount(); ++i)
        if (auto* rt = ComponentAs<RectTransform>(g->GetChild(i)->transform())) rt->InvalidateRects();
}

// These are also every change of shape an interface tree can have (an object made under a rect
// is told by its parent's rect): hit tests hear of them here.
void RectTransform::OnEnable() {
    UI::MarkTreeChanged();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}
void RectTransform::OnDisable() {
    UI::MarkTreeChanged();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}
void RectTransform::OnChildrenChanged() {
    UI::MarkTreeChanged();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnParentChanged() {
    UI::MarkTreeChanged();
    // The cached size came from the old parent. The position is not synced here; the queued layout
    // pass does that.
    InvalidateRects();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// The point in the parent's space from which anchored_ is measured: the anchors blended by the
// pivot. With anchors 0 and 1, pivot 0.5 and a parent spanning -200 to 200, it is 0.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    float ax = LerpF(anchorMin_.x, anchorMax_.x, pivot_.x);
    float ay = LerpF(anchorMin_.y, anchorMax_.y, pivot_.y);
    return {p.x + p.width * ax, p.y + p.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 cur{localPosition_.x, localPosition_.y};
    // After a direct move anchored_ is out of date, so the answer comes from the position itself
    // and the reference last used.
    if (!Same(cur, written_)) return cur - ref_;
    return anchored_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition_.z};
}

void RectTransform::Sync() {
    Vector2 cur{localPosition_.x, localPosition_.y};
    Vector2 ref = AnchorReference(ParentRect());
    // Someone moved the transform directly (a tween, SetPosition, a re-parent keeping the world
    // position): keep it where it now is, relative to the new reference.
    if (!Same(cur, written_)) anchored_ = cur - ref;
    ref_ = ref;
    written_ = ref + anchored_;
    localPosition_.x = written_.x;
    localPosition_.y = written_.y;
    MarkChanged();
}

// Makes the current position count as written, so the next Sync() keeps anchored_ and overwrites
// the position instead of adopting it.
void RectTransform::Discard() { written_ = {localPosition_.x, localPosition_.y}; }

// Covers the whole subtree because the reference point of a child depends on its parent's rect.
void RectTransform::SyncTree() {
    Sync();
    auto* g = gameObject();
    if (!g) return;
    for (int i = 0; i < g->childCount(); ++i)
        if (auto* rt = ComponentAs<RectTransform>(g->GetChild(i)->transform())) rt->SyncTree();
}

// For shape changes that keep the anchored position. If ref_ is 100 and a tween moved the rect
// from 110 to 130, anchored_ becomes 30; when the new anchors put the reference at 200, the rect
// lands at 230.
void RectTransform::Changed() {
    // Adopt any direct move before the reference changes under it.
    Vector2 cur{localPosition_.x, localPosition_.y};
    if (!Same(cur, written_)) anchored_ = cur - ref_;
    written_ = cur;
    InvalidateRects();
    SyncTree();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Changed(); }
// Both anchors are set before the single update, so the subtree is not synced with a half-changed
// pair.
void RectTransform::SetAnchors(Vector2 a, Vector2 b) { anchorMin_ = a; anchorMax_ = b; Changed(); }
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; Changed(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Changed(); }

// A position does not enter into rect(), so no cached size is cleared and no layout is queued.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchored_ = v;
    Discard();  // the value set wins over any direct move
    Sync();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    localPosition_.z = v.z;
    MarkChanged();
    SetAnchoredPosition({v.x, v.y});
}

// Lower-left corner relative to the lower-left anchor. Anchored position 5, size delta 20 and
// pivot 0.5 give -5 here and 15 in offsetMax().
Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before sizeDelta_ changes, since this corner must stay where it is. With the opposite
    // corner at 15, setting 5 gives a size delta of 10 and, at pivot 0.5, an anchored position of
    // 10.
    Vector2 omax = offsetMax();
    sizeDelta_ = omax - v;
    anchored_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
    Discard();
    InvalidateRects();
    SyncTree();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 omin = offsetMin();
    sizeDelta_ = v - omin;
    anchored_ = {omin.x + sizeDelta_.x * pivot_.x, omin.y + sizeDelta_.y * pivot_.y};
    // Changed() would not do here: it would adopt a pending direct move and overwrite the
    // anchored_ just computed.
    Discard();
    InvalidateRects();
    SyncTree();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchored_ = {0, 0};
    Discard();
    InvalidateRects();
    SyncTree();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// Solves the formula in rect() for the size delta. Under a parent 400 wide with anchors 0 and 1, a
// size of 300 needs a delta of -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    int i = int(axis);
    Vector2 sd = sizeDelta_;
    float parentSize = i == 0 ? pr.width : pr.height;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sd.x : sd.y) = size - parentSize * span;
    SetSizeDelta(sd);
}

// Layout groups place children through this. Both anchors on the axis go to the chosen edge, and
// the other axis keeps its values. As y points up, insets from the top are negative: inset 10,
// size 40 and pivot 0.5 give -10 - 20 = -30, which puts the top edge at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 a = anchoredPosition();
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        a.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        a.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    anchored_ = a;
    Discard();
    InvalidateRects();
    SyncTree();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    // Order: bottom left, top left, top right, bottom right.
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()), Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

void RectTransform::CopyLocalFrom(const Transform& o) {
    Transform::CopyLocalFrom(o);
    // The transform being replaced is deleted right after this; take it out of the world's
    // update list first so nothing calls into it.
    if (o.isActiveAndEnabled()) const_cast<Transform&>(o).SetEnabled(false);
    if (auto* r = dynamic_cast<const RectTransform*>(&o)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        sizeDelta_ = r->sizeDelta_;
        // Taken through the getter so that a direct move not yet synced in the source is carried
        // over.
        anchored_ = r->anchoredPosition();
    } else {
        anchored_ = {localPosition_.x, localPosition_.y};
    }
    written_ = {localPosition_.x, localPosition_.y};
    // Chosen so that written_ equals ref_ + anchored_ again without needing a parent rect; the
    // next Sync() puts in the real reference.
    ref_ = written_ - anchored_;
}

std::string RectTransform::Describe() const {
    std::ostringstream s;
    Rect r = rect();
    s << "pos=" << anchoredPosition() << " size=(" << r.width << ", " << r.height << ")";
    return s.str();
}

// ---- utility

Vector2 RectTransformUtility::WorldToScreenPoint(const CanvasCamera* cam, Vector3 w) {
    // Without a camera, world x and y are used as screen coordinates.
    if (cam && cam->worldToScreen) return cam->worldToScreen(w);
    return {w.x, w.y};
}

// Keeps the plane and the inverse matrix between hit tests. The cache is reused while chainStamp()
// returns the same value, so that value has to change whenever this transform or a parent moves.
const RectTransform::Plane& RectTransform::WorldPlane() const {
    uint64_t stamp = chainStamp();
    if (planeValid_ && planeStamp_ == stamp) return plane_;
    plane_.origin = position();
    plane_.normal = rotation() * Vector3::forward();
    plane_.worldToLocal = worldToLocalMatrix();
    planeStamp_ = stamp;
    planeValid_ = true;
    return plane_;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 sp,
                                                              const CanvasCamera* cam, Vector2& local) {
    if (!rt) return false;
    // Without a camera the ray runs straight along z through the screen point.
    Vector3 origin{sp.x, sp.y, -1.0f}, dir{0, 0, 1};
    if (cam && cam->screenPointToRay) {
        if (!cam->screenPointToRay(sp, origin, dir)) return false;
    }
    // Intersect the ray with the rect's plane, then go to its local space.
    const RectTransform::Plane& plane = rt->WorldPlane();
    Vector3 p0 = plane.origin;
    Vector3 n = plane.normal;
    float denom = Vector3::Dot(dir, n);
    // A ray parallel to the plane has no single hit point, and dividing by a value this small
    // would be meaningless. local is left untouched on failure.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(p0 - origin, n) / denom;
    Vector3 hit = origin + dir * t;
    Vector3 l = plane.worldToLocal.MultiplyPoint3x4(hit);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 sp, const CanvasCamera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, sp, cam, local)) return false;
    Rect r = rt->rect();
    // Tested in local space, so rotated rects work. The edges count as inside, so two rects that
    // share an edge both contain a point on it.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// The cast is unchecked: callers must know that the object's transform is a RectTransform.
RectTransform* RT(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }
RectTransform* RT(Component* c) { return static_cast<RectTransform*>(c->transform()); }

}  // namespace engine
