/*
 * Turns a direction into a full-circle heading: the helper yields 0 to 180 degrees, and the sign
 * of x picks the half.
 */
#include "base/Tools.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace FrameWork {
namespace {

float UnsignedAngle(float dot, float sqrA, float sqrB) {
    float product = sqrA * sqrB;
    // Too short to have a direction; dividing would risk NaN.
    if (product < 1e-15f) return 0;
    return std::acos(engine::Mathf::Clamp(dot / std::sqrt(product), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

}  // namespace

float Tools::GetActorAngle(const engine::Vector3& from, const engine::Vector3& to) const {
    engine::Vector3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    float angle = UnsignedAngle(d.z, d.x * d.x + d.y * d.y + d.z * d.z, 1.0f);
    return d.x < 0 ? 360.0f - angle : angle;
}

float Tools::GetActorAngle(const engine::Vector3& direct) const {
    // For (-1, 0) the angle is 90 and the result 270.
    float angle = UnsignedAngle(direct.y, direct.x * direct.x + direct.y * direct.y, 1.0f);
    return direct.x < 0 ? 360.0f - angle : angle;
}

}  // namespace FrameWork
