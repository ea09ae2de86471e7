/*
 * Stores the screen size and safe area, raising the version on each set, even when values repeat.
 */
#include "engine/device/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    ++version_;
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
    ++version_;
}

}  // namespace engine
