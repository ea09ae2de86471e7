/*
 * Declares points on quadratic and cubic curves between two positions, bent by one or two control
 * points. percent is a fraction, 0 to 1: the coin flight passes elapsed time over flight time.
 */
#pragma once
// Curves for interface animation.
#include "engine/math/Vector.h"

namespace FrameWork {

class UiUtil {
public:
    // t is not clamped.
    static engine::Vector2 QuadraticBezierCurve(engine::Vector2 startPos, engine::Vector2 centerPos,
                                                engine::Vector2 endPos, float percent);
    static engine::Vector2 CubicBezierCurve(engine::Vector2 startPos, engine::Vector2 centerPos1,
                                            engine::Vector2 centerPos2, engine::Vector2 endPos, float percent);
};

}  // namespace FrameWork
