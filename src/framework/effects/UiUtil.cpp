/*
 * Evaluates Bezier points from their polynomial weights and looks up a clip's length, giving 0 for
 * a dead object or one without an animator.
 */
#include "framework/effects/UiUtil.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace FrameWork {

engine::Vector2 UiUtil::QuadraticBezierCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t) {
    float u = 1 - t;
    // The weights sum to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
    float a = u * u, b = 2 * t * u, c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y};
}

engine::Vector2 UiUtil::CubicBezierCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2,
                                         engine::Vector2 p3, float t) {
    float u = 1 - t;
    // t = 0.5 gives 0.125, 0.375, 0.375 and 0.125, again summing to 1.
    float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

float UiUtil::GetAnimLength(const engine::GameObject* gameObject, const std::string& animName) {
    if (!engine::IsAlive(gameObject)) return 0;
    auto* animator = gameObject->GetComponent<engine::Animator>();
    return animator ? animator->ClipLength(animName) : 0;
}

}  // namespace FrameWork
