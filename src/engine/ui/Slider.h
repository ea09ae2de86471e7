/*
 * Declares a draggable UI control that keeps one float beside its range. The inline setters for
 * the value and both bounds go through the private Set. Its second argument separates the
 * notifying calls from the silent one.
 */
#pragma once
// A value between min and max, set by pressing or dragging along the track; moves the fill's
// edge and the handle.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The bound is stored before Set runs, so the current value meets the new range; the flag is
    // true, as in SetValue.
    void SetMinValue(float v) { min_ = v; Set(value_, true); }
    void SetMaxValue(float v) { max_ = v; Set(value_, true); }
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // With the flag cleared, a drag need not first cover a threshold distance.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    std::string Describe() const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
