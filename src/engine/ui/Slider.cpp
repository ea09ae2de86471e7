/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. Presses
 * and drags go to UpdateDrag, which turns the pointer's place on the track into a 0..1 fraction
 * and hands it to SetNormalizedValue. Set limits and stores a value, then redraws before telling
 * listeners, so they see the slider already updated.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const { return Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::Set(float v, bool notify) {
    // The range may run backwards, with min_ above max_, so the limits are sorted before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = normalizedValue();
    auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (auto* f = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // At t = 0.25 the fill covers anchors 0..0.25, or 0.75..1 when reversed, so it grows from
        // the opposite end.
        if (reverse) set(mn, axis, 1 - t);
        else set(mx, axis, t);
        f->SetAnchors(mn, mx);
    }
    if (auto* h = handleRect.get()) {
        // Both anchors meet at one point along the slider's axis; those across it keep their
        // values.
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        set(mn, axis, reverse ? 1 - t : t);
        set(mx, axis, reverse ? 1 - t : t);
        h->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    // The anchors are fractions of the parent's rect, so the pointer must be measured in that same
    // rect. The fill's parent serves when the handle gives none.
    if (auto* h = handleRect.get()) track = ComponentAs<RectTransform>(h->parent());
    if (!track)
        if (auto* f = fillRect.get()) track = ComponentAs<RectTransform>(f->parent());
    if (!track) return;
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, canvas ? canvas->worldCamera() : nullptr, local)) return;
    Rect r = track->rect();
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float size = axis == 0 ? r.width : r.height;
    // A track without length has no fractions and would divide by zero.
    if (size <= 0) return;
    // local is relative to the pivot, so the rect's lower-left corner is subtracted: with r.x at
    // -100 and a width of 200, a local.x of 50 gives 0.75, or 0.25 after reversing.
    float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base handles selection and the pressed look; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

std::string Slider::Describe() const {
    std::ostringstream s;
    s << "value=" << value_ << " range=" << min_ << ".." << max_;
    return s.str();
}

}  // namespace engine
