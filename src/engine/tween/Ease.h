#pragma once
// Easing curves: map a tween's linear progress in 0..1 to the eased progress.
namespace engine {

enum class Ease {
    Unset,  // the tween's default: OutQuad for tweeners, Linear for sequences
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,  // overshoots past 1 before it settles
};

// Eased progress for t in 0..1. Unset reads as OutQuad.
float EaseValue(Ease ease, float t);

}  // namespace engine
