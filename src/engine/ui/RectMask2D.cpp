/*
 * Computes the screen rectangle that a mask covers by projecting the four world corners of its
 * rect through the canvas camera.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ScreenRect() const {
    auto* rt = ComponentAs<RectTransform>(transform());
    if (!rt) return {};
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    const CanvasCamera* cam = canvas ? canvas->worldCamera() : nullptr;
    auto c = rt->GetWorldCorners();
    // Starts inside out so that the first corner sets all four bounds. A 100 by 100 square turned
    // by 45 degrees gives bounds of about 141 by 141.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : c) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, p);
        x0 = std::min(x0, s.x); y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
