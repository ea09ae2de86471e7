#pragma once
// Heading angles about the vertical axis, used by the computer drivers to aim.
#include "engine/math/Vector.h"
#include "base/Singleton.h"

namespace FrameWork {

class Tools : public Singleton<Tools> {
public:
    Tools() = default;
    // Degrees in [0, 360) from +z toward +x of the vector to - from (height included).
    float GetActorAngle(const engine::Vector3& from, const engine::Vector3& to) const;
    // Degrees in [0, 360) from up (0, 1) to the x-y part of direct.
    float GetActorAngle(const engine::Vector3& direct) const;
};

}  // namespace FrameWork
