/*
 * Scrolls a content rect inside a view rect in response to drags, wheel input and a velocity of
 * its own. Everything is measured in the view's local space: UpdateBounds refreshes the two bounds
 * there, and it has to run before CalculateOffset, which reads them to tell how far a content edge
 * has come inside the view. Input handlers place the content through SetContentPosition, while
 * LateUpdate springs it back, lets it coast, learns its velocity during a drag and reports changes
 * to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float At(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Critically damped spring towards target (no overshoot).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays at or below 1 for any x from 0 up, so a long frame cannot
    // make the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float to = target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that passes the target lands on it instead: going from 0 towards 10, an out of 10.5
    // becomes 10 and the velocity becomes 0.
    if ((to - current > 0.0f) == (out > to)) {
        out = to;
        velocity = dt > 0 ? (out - to) / dt : 0;
    }
    return out;
}

Rect BoundsOf(const std::array<Vector3, 4>& c) {
    // Starts inside out so that the first corner replaces all four values. Going through every
    // corner gives an upright box even when the content is rotated against the view.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (auto* v = viewport.get()) return v;
    return ComponentAs<RectTransform>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) { contentBounds_ = {}; return; }
    auto corners = c->GetWorldCorners();
    for (auto& p : corners) p = view->InverseTransformPoint(p);
    Rect b = BoundsOf(corners);
    // Content smaller than the view acts as if it were the view's size, placed by its pivot.
    Vector2 pivot = c->pivot();
    // With a view 100 wide, content 60 wide and pivot 0.5, diff is 40 and the left edge moves 20
    // to the left. The padding also means that the two sides of an axis cannot both show a gap in
    // CalculateOffset.
    if (b.width < viewBounds_.width) {
        float diff = viewBounds_.width - b.width;
        b.x -= diff * pivot.x;
        b.width = viewBounds_.width;
    }
    if (b.height < viewBounds_.height) {
        float diff = viewBounds_.height - b.height;
        b.y -= diff * pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// Returns the correction that would close the gap left at a view edge if the content moved by
// delta; zero means no gap. With a view spanning 0..100, content spanning 0..300 and a delta of
// 20, the content's left edge lands at 20, so offset.x is -20. The 0.001 tolerance keeps rounding
// noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min(), mx = contentBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float minOff = viewBounds_.xMin() - mn.x, maxOff = viewBounds_.xMax() - mx.x;
        if (minOff < -0.001f) offset.x = minOff;
        else if (maxOff > 0.001f) offset.x = maxOff;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float minOff = viewBounds_.yMin() - mn.y, maxOff = viewBounds_.yMax() - mx.y;
        if (maxOff > 0.001f) offset.y = maxOff;
        else if (minOff < -0.001f) offset.y = minOff;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its current position, whatever the caller asked for.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        // The stored bounds describe the old place once the content moves, so they are measured
        // again here.
        UpdateBounds();
    }
}

float ScrollRect::RubberDelta(float over, float view) {
    if (view <= 0) return 0;
    // Grows ever more slowly and stays below the view's size: in a view of 100, a pull of 100
    // gives about 35. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * Mathf::Sign(over);
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), screen, canvas ? canvas->worldCamera() : nullptr, local);
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float csize = At(contentBounds_.size(), a), vsize = At(viewBounds_.size(), a);
        float cmin = At(contentBounds_.min(), a), vmin = At(viewBounds_.min(), a);
        // With nothing hidden the ratio would divide by about zero, so the answer is just one end
        // or the other.
        if (csize <= vsize + 1e-4f) At(out, a) = vmin > cmin ? 1.0f : 0.0f;
        else At(out, a) = (vmin - cmin) / (csize - vsize);
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The reverse of normalizedPosition: with 200 hidden and v at 0.25, the content's lower edge
    // belongs 50 below the view's. The difference from where that edge is now is then added to
    // anchoredPosition.
    float targetMin = At(viewBounds_.min(), axis) - v * hidden;
    Vector2 pos = c->anchoredPosition();
    float next = At(pos, axis) + targetMin - At(contentBounds_.min(), axis);
    if (std::fabs(next - At(pos, axis)) > 0.01f) {
        At(pos, axis) = next;
        c->SetAnchoredPosition(pos);
        // Leftover velocity would carry the content away from the position just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

// Makes the next LateUpdate record a fresh baseline without calling onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Measured from the press position, so pointer travel before the drag began still moves the
    // content.
    if (!LocalPoint(e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!LocalPoint(e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag rather than added up per event, so edge corrections do
    // not pile up and the content follows the pointer back.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // This puts the content exactly at the edge. Elastic movement then gives back a damped part of
    // the pull: in a view of 100, an offset of -100 leaves the content about 35 past the edge.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 d = e.scrollDelta;
    d.y *= -1;  // the wheel's up shows what is above: content moves down
    if (vertical && !horizontal) {
        // With a single scroll axis, the stronger wheel direction drives it, so a sideways d of
        // (5, -1) scrolls a vertical list by 5.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // The frame's layout pass runs after LateUpdate: a list just built or moved under a new
    // parent would otherwise be measured where it was, and pulled back with a fling's speed.
    LayoutRebuilder::Rebuild();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // While dragging, the pointer decides the position, so neither spring nor inertia may move the
    // content.
    if (dt > 0 && !dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                // The spring's target is the position where the gap closes. It starts from the
                // current velocity, so a fling runs past the edge smoothly before returning.
                At(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(pos, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 off = CalculateOffset(pos - c->anchoredPosition());
            pos += off;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 now = c->anchoredPosition();
        // prevPosition_ still holds the position from the last recorded change, as it is updated
        // only below. Blending by dt * 10 evens out jerky frames, so the speed at release reflects
        // the recent movement.
        Vector2 v = (now - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
    }
    Vector2 now = c->anchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || now != prevPosition_) {
        // The first pass after enabling only records. Since now was read before the call, a
        // listener that moves the content causes another notification next frame.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = now;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
}

}  // namespace engine
