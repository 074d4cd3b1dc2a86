/*
 * Computes each easing curve in closed form from t alone, without any state. The in-out forms
 * squeeze the In shape into the lower half and the Out shape into the upper half, some by calling
 * the shared shape or the sibling methods, others with the formula multiplied out.
 */
#include "app/toolkit/Easing.h"

#include <cmath>
#include <limits>

namespace Nimbel::Common {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2;
// Below this a float counts as zero, as the curves' end tests use it.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

// The back curve's shape, shared by its three forms.
float BackShape(float f) {
    // The sine term vanishes at 0 and 1 and pulls the cube below zero in between: at 0.5 it gives
    // 0.125 - 0.5 = -0.375.
    return f * f * f - f * std::sin(f * kPi);
}

}  // namespace

float Easing::Quadratic::In(float t) {
    return t * t;
}
float Easing::Quadratic::Out(float t) {
    return -(t * (t - 2));
}
float Easing::Quadratic::InOut(float t) {
    if (t < 0.5f) return 2 * t * t;
    return -2 * t * t + 4 * t - 1;
}

float Easing::Cubic::In(float t) {
    return t * t * t;
}
float Easing::Cubic::Out(float t) {
    float f = t - 1;
    return f * f * f + 1;
}
float Easing::Cubic::InOut(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    // f runs from -1 to 0 over the upper half; at t = 0.75 it is -0.5, and the result is 0.5 *
    // -0.125 + 1 = 0.9375.
    float f = 2 * t - 2;
    return 0.5f * f * f * f + 1;
}

float Easing::Quartic::In(float t) {
    return t * t * t * t;
}
float Easing::Quartic::Out(float t) {
    float f = t - 1;
    // 1 - t is -f, so this is 1 - f^4, or 0.9375 at t = 0.5.
    return f * f * f * (1 - t) + 1;
}
float Easing::Quartic::InOut(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float f = t - 1;
    return -8 * f * f * f * f + 1;
}

float Easing::Sine::In(float t) {
    return std::sin((t - 1) * kHalfPi) + 1;
}
float Easing::Sine::Out(float t) {
    return std::sin(t * kHalfPi);
}
float Easing::Sine::InOut(float t) {
    return 0.5f * (1 - std::cos(t * kPi));
}

float Easing::Circle::In(float t) {
    // A t beyond 1 makes the root's argument negative and the result NaN.
    return 1 - std::sqrt(1 - t * t);
}
float Easing::Circle::Out(float t) {
    return std::sqrt((2 - t) * t);
}
float Easing::Circle::InOut(float t) {
    if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * (t * t)));
    return 0.5f * (std::sqrt(-((2 * t) - 3) * ((2 * t) - 1)) + 1);
}

float Easing::Exponential::In(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so zero is returned as it is.
    return std::fabs(t) < kEpsilon ? t : Pow2(10 * (t - 1));
}
float Easing::Exponential::Out(float t) {
    return std::fabs(1 - t) < kEpsilon ? t : 1 - Pow2(-10 * t);
}
float Easing::Exponential::InOut(float t) {
    if (t < 0.5f) return std::fabs(t) < kEpsilon ? t : 0.5f * Pow2((20 * t) - 10);
    return std::fabs(1 - t) < kEpsilon ? t : -0.5f * Pow2((-20 * t) + 10) + 1;
}

float Easing::Elastic::In(float t) {
    return std::sin(13 * kHalfPi * t) * Pow2(10 * (t - 1));
}
float Easing::Elastic::Out(float t) {
    return std::sin(-13 * kHalfPi * (t + 1)) * Pow2(-10 * t) + 1;
}
float Easing::Elastic::InOut(float t) {
    if (t < 0.5f) return 0.5f * std::sin(13 * kHalfPi * (2 * t)) * Pow2(10 * ((2 * t) - 1));
    float f = 2 * t - 1;
    return 0.5f * (std::sin(-13 * kHalfPi * (f + 1)) * Pow2(-10 * f) + 2);
}

float Easing::Back::In(float t) {
    return BackShape(t);
}
float Easing::Back::Out(float t) {
    // Out is In turned about the middle, so it overshoots 1 where In dips below 0: 1.375 at t =
    // 0.5.
    return 1 - BackShape(1 - t);
}
float Easing::Back::InOut(float t) {
    if (t < 0.5f) return 0.5f * BackShape(2 * t);
    return 0.5f * (1 - BackShape(1 - (2 * t - 1))) + 0.5f;
}

float Easing::Bounce::In(float t) {
    return 1 - Out(1 - t);
}
float Easing::Bounce::Out(float t) {
    // The strict comparisons give each bound to the arc that begins there. At 4/11 both neighbours
    // yield 1, so the curve has no jump.
    if (t < 4 / 11.0f) return (121 * t * t) / 16.0f;
    if (t < 8 / 11.0f) return (363 / 40.0f * t * t) - (99 / 10.0f * t) + 17 / 5.0f;
    if (t < 9 / 10.0f) return (4356 / 361.0f * t * t) - (35442 / 1805.0f * t) + 16061 / 1805.0f;
    return (54 / 5.0f * t * t) - (513 / 25.0f * t) + 268 / 25.0f;
}
float Easing::Bounce::InOut(float t) {
    if (t < 0.5f) return 0.5f * In(t * 2);
    return 0.5f * Out(t * 2 - 1) + 0.5f;
}

}  // namespace Nimbel::Common
