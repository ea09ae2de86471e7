/*
 * Collects stateless float helpers that the vector, quaternion and colour code builds on. Some
 * rest on others here: interpolation limits t through Clamp01, and the angle and ping-pong helpers
 * fold their input through Repeat. Arguments are not checked: Clamp needs lo <= hi and Repeat a
 * length above zero.
 */
#pragma once
// Float helpers in degrees, as game code expects them.
#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest normal positive float, not the spacing of floats near 1; it gives Approximately
    // a floor for values close to zero.
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. Reversed ends work: (10, 0, 4) gives -6 /
    // -10 = 0.6.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // floor makes negative input wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at the ends.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // The shorter signed turn, in (-180, 180]: from 350 to 10 the raw -340 wraps to 20.
    static float DeltaAngle(float cur, float target) {
        float d = Repeat(target - cur, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Rounds halves to the even neighbour.
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return int(std::nearbyint(v)); }
    static int FloorToInt(float v) { return int(std::floor(v)); }
    static int CeilToInt(float v) { return int(std::ceil(v)); }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // Folds the second half back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
        return length - std::fabs(t - length);
    }
};

}  // namespace engine
