/*
 * A plain value type for colours, usable in constant expressions.
 */
#pragma once

namespace engine {

// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // A default colour is transparent, equal to Clear(), while leaving out alpha below gives an
    // opaque one.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Exact per channel, with no tolerance.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
