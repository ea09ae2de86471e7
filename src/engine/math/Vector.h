/*
 * Defines the small value types that the matrix, quaternion, bounds and input code pass by copy.
 * Arithmetic goes component by component, and the methods that need a direction test for near-zero
 * lengths and fall back to a zero vector or angle. A Vector2 becomes a Vector3 by itself, with z =
 * 0, while the way back must be written out because it drops z. Vector4 has no arithmetic of its
 * own and serves matrix multiplication.
 */
#pragma once
// 2D, 3D and 4D vectors. Left-handed, y up; x right, z forward.
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared limit, such as 25 for a distance of 5.
    float sqrMagnitude() const { return x * x + y * y; }
    // Below this length the direction is mostly rounding noise, so the result is zero rather than
    // a unit vector; callers that need a direction must allow for that.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? Vector2(x / m, y / m) : zero(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Shortens but doesn't lengthen: (3, 4) with a maximum of 1 becomes (0.6, 0.8), and (0.3, 0.4)
    // stays as it is.
    static Vector2 ClampMagnitude(Vector2 v, float max) { float m = v.magnitude(); return m > max && m > 0 ? Vector2(v.x / m * max, v.y / m * max) : v; }
    // Unsigned angle in degrees.
    static float Angle(Vector2 a, Vector2 b) {
        // The root of the product of squared lengths equals the product of the lengths, with one
        // square root instead of two.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can push the quotient just past 1 for parallel vectors, and acos would then
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive is counter-clockwise with y up: from (1, 0) to (0, 1) the sign term is 1 * 1 - 0 *
    // 0 = 1, giving +90. Exactly opposite vectors give +180, because Sign(0) is 1.
    static float SignedAngle(Vector2 a, Vector2 b) { return Angle(a, b) * Mathf::Sign(a.x * b.y - a.y * b.x); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Equal means closer than 1e-5, as the squared distance is compared with 1e-10. Such equality
    // doesn't chain: a == b and b == c can hold while a != c.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Left implicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero(); }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Right x up gives forward
    // here, and swapping the operands flips the sign.
    static Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return LerpUnclamped(a, b, t); }
    // t outside 0..1 continues along the line: from 0 to 10, t = 2 gives 20.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // n needs no unit length, because the result is divided by its squared length: v = (3, 4, 0)
    // on n = (2, 0, 0) gives x = 2 * 6 / 4 = 3. A near-zero n gives zero.
    static Vector3 Project(Vector3 v, Vector3 n) { float d = Dot(n, n); return d < 1e-15f ? zero() : Vector3(n.x * Dot(v, n) / d, n.y * Dot(v, n) / d, n.z * Dot(v, n) / d); }
    // Takes away the part of v along n; with a near-zero n there is nothing to take away and v
    // comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { Vector3 p = Project(v, n); return {v.x - p.x, v.y - p.y, v.z - p.z}; }
    static Vector3 ClampMagnitude(Vector3 v, float max) { float m = v.magnitude(); return m > max && m > 0 ? Vector3(v.x / m * max, v.y / m * max, v.z / m * max) : v; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d{target.x - cur.x, target.y - cur.y, target.z - cur.z};
        float m = d.magnitude();
        // Landing exactly on the target prevents overshoot and lets callers detect arrival. The
        // test for 0 matters when maxDelta is negative, where the division below would be 0 / 0.
        if (m <= maxDelta || m == 0) return target;
        return {cur.x + d.x / m * maxDelta, cur.y + d.y / m * maxDelta, cur.z + d.z / m * maxDelta};
    }
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The axis decides just the sign, by whether the cross product points its way; the size is the
    // full angle between the vectors, not one measured around the axis. A cross product at right
    // angles to the axis counts as positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Works per component, so the result can be a corner that is neither input: (1, 5, 0) and (3,
    // 2, 0) give (1, 2, 0). If one operand is NaN, fmin returns the other.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // There is no range check: an index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    // Equal within a small distance, as game code compares positions.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A w of 1 makes a point that matrices translate; a w of 0 makes a direction that they don't.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
};

inline std::ostream& operator<<(std::ostream& o, Vector2 v) { return o << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& o, Vector3 v) { return o << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

}  // namespace engine
