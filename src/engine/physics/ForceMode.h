#pragma once
// How AddForce reads its vector, and the per-axis freeze flags of a body.
namespace engine {

enum class ForceMode {
    Force,           // mass * distance / s^2, applied over the next step
    Acceleration,    // distance / s^2, mass ignored
    Impulse,         // mass * distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) { return RigidbodyConstraints(int(a) | int(b)); }
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) { return RigidbodyConstraints(int(a) & int(b)); }
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) { return RigidbodyConstraints(~int(a) & int(RigidbodyConstraints::FreezeAll)); }
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) { return (int(set) & int(f)) == int(f) && int(f) != 0; }

}  // namespace engine
