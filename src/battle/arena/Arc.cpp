#include "battle/arena/Arc.h"

#include <cmath>

using engine::Vector3;

namespace {

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
    Vector3 na = a * (1 / la), nb = b * (1 / lb);
    float d = std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot(na, nb)));
    float ang = std::acos(d);
    float len = la + (lb - la) * t;
    if (ang < 1e-5f) return Vector3::LerpUnclamped(na, nb, t).normalized() * len;
    float s = std::sin(ang);
    if (s < 1e-3f) {
        // Nearly opposite: the formula below divides by almost nothing. Turn toward b in the
        // plane of the two (any plane when they are exactly opposite) by the share of the angle.
        Vector3 side = nb - na * d;
        if (side.sqrMagnitude() < 1e-12f) {
            side = Vector3::Cross(na, Vector3::up());
            if (side.sqrMagnitude() < 1e-6f) side = Vector3::Cross(na, Vector3::right());
        }
        side = side.normalized();
        float turn = ang * t;
        return (na * std::cos(turn) + side * std::sin(turn)) * len;
    }
    Vector3 dir = na * (std::sin((1 - t) * ang) / s) + nb * (std::sin(t * ang) / s);
    return dir * len;
}

}  // namespace

Vector3 ArcStep(Vector3 from, Vector3 to, float lower, float t) {
    Vector3 centre = (from + to) * 0.5f - Vector3(0, lower, 0);
    Vector3 next = centre + Slerp(from - centre, to - centre, t);
    // Along the arc every step comes nearer the target. A step that would not (from a point
    // the physics threw far off, where the arc degenerates) goes the same share straight.
    bool finite = std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z);
    if (!finite || Vector3::Distance(next, to) > Vector3::Distance(from, to) + 1e-3f) return Vector3::LerpUnclamped(from, to, t);
    return next;
}
