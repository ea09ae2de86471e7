#pragma once
// The screen the interface lays out on: size in pixels and the safe area (notches, rounded
// corners). The platform layer sets it; tests set it directly.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // In pixels, origin at the lower left; the whole screen unless set.
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect(0, 0, float(width_), float(height_)); }
    static float dpi() { return dpi_; }

    // Sizes below 1 are taken as 1, so layouts never divide by zero.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void ClearSafeArea() { hasSafeArea_ = false; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    // Bumped on every change, so layouts know when to refresh.
    static int version() { return version_; }

private:
    static inline int width_ = 750;
    static inline int height_ = 1334;
    static inline Rect safeArea_{};
    static inline bool hasSafeArea_ = false;
    static inline float dpi_ = 160;
    static inline int version_ = 0;
};

}  // namespace engine
