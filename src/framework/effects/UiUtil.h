#pragma once
// Curves for interface animation.
#include <string>

#include "engine/math/Vector.h"

namespace engine { class GameObject; }

namespace FrameWork {

class UiUtil {
public:
    // t is not clamped.
    static engine::Vector2 QuadraticBezierCurve(engine::Vector2 startPos, engine::Vector2 centerPos,
                                                engine::Vector2 endPos, float percent);
    static engine::Vector2 CubicBezierCurve(engine::Vector2 startPos, engine::Vector2 centerPos1,
                                            engine::Vector2 centerPos2, engine::Vector2 endPos, float percent);
    // Seconds of the object's animation clip named animName; 0 when it has none of that name.
    static float GetAnimLength(const engine::GameObject* gameObject, const std::string& animName);
};

}  // namespace FrameWork
