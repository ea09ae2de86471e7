#pragma once
// Clips everything below it to its rectangle (in screen space); graphics outside it are neither
// drawn nor hit.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine {

class RectMask2D : public Component {
public:
    // Screen-space rectangle of the mask (the bounds of its corners).
    Rect ScreenRect() const;
};

}  // namespace engine
