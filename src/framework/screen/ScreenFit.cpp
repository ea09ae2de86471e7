/*
 * Adapts the camera, a safe-area rectangle and a canvas scaler to the screen as each component
 * starts; none of them follows later screen changes by itself.
 */
#include "framework/screen/ScreenFit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "base/Utils.h"

float CameraAdjust::DesignHeight(int w, int h) {
    if (w <= 0 || h <= 0) return 1334.0f;
    // A 1080 by 2400 screen is taller than the reference: 750 / 1080 × 2400 is 1666.67, rounded to
    // 1667, a size factor of about 1.25.
    if (float(h) / float(w) > 1334.0f / 750.0f) return std::nearbyint(750.0f / float(w) * float(h));  // half to even
    return 1334.0f;
}

void CameraAdjust::Start() {
    if (!getOrthographicSize || !setOrthographicSize) return;
    // Multiplies the current size, so a second run would widen the view again.
    setOrthographicSize(getOrthographicSize() * SizeFactor(engine::Screen::width(), engine::Screen::height()));
}

void MatchSaveArea::ResetAnchor() {
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    engine::Rect safe = engine::Screen::safeArea();
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // Anchors are fractions of the screen: on a height of 2000, a safe area from 100 to 1900 gives
    // 0.05 and 0.95.
    rt->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    engine::Log::Debug("适配");
}

void MatchSaveArea::Start() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    ResetAnchor();
}

namespace FrameWork {

void MatchScreen::Start() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = Utils::GetMatchSceenAdjustor();
}

}  // namespace FrameWork
