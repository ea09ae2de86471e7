/*
 * Represents a colour as four independent floats, with operators that treat alpha like the other
 * channels. Results are not clamped, so sums and scaled colours can leave the usual range. Bytes
 * become floats by dividing by 255, which makes 0xff exactly 1.
 */
#pragma once
// RGBA colour with float channels in 0..1.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // 0xRRGGBB, opaque.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
    static std::optional<Color> Parse(std::string_view text);

    static Color Lerp(Color x, Color y, float t) {
        // With t held to 0..1 the result stays between the two colours; t = 1.5 gives y.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled as well, so halving the brightness also halves the opacity; follow with
    // WithAlpha to keep it.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const {
        // The tolerance is far below one byte step (1/255, about 0.0039), so colours that differ
        // by one in a byte still compare unequal.
        auto eq = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
        return eq(r, o.r) && eq(g, o.g) && eq(b, o.b) && eq(a, o.a);
    }
};

}  // namespace engine
