/*
 * Maps linear progress to eased progress with one formula per curve. Progress outside 0..1 is held
 * at the ends first, so each curve starts at exactly 0 and finishes at exactly 1.
 */
#include "engine/tween/Ease.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
        float u = t * 2;
        if (u < 1) return 0.5f * u * u;
        u -= 1;
        return -0.5f * (u * (u - 2) - 1);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        float u = t * 2;
        if (u < 1) return 0.5f * u * u * u;
        u -= 2;
        return 0.5f * (u * u * u + 2);
    }
    case Ease::OutBack: {
        // s sets the overshoot: at t = 0.6, u is -0.4 and the result about 1.10.
        const float s = 1.70158f;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    }
    return t;
}

}  // namespace engine
