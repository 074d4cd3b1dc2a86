#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace store {

// Counts that a save on the device or a server reply can set may sit at either end of their type: a
// gain, a cost or a conversion on them stops at that end instead of overflowing (undefined for signed
// integers) or wrapping to the other end.

template <std::integral T>
constexpr T SaturatingAdd(T a, T b) noexcept {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingSubtract(T a, T b) noexcept {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T SaturatingMultiply(T a, T b) noexcept {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < T{}) != (b < T{}) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// `value` in To, held to To's range; a fraction is truncated toward zero and NaN gives 0.
template <std::integral To, class From>
requires std::integral<From> || std::floating_point<From>
constexpr To SaturatingCast(From value) noexcept {
    constexpr To lowest = std::numeric_limits<To>::min();
    constexpr To highest = std::numeric_limits<To>::max();
    if constexpr (std::integral<From>) {
        if (std::cmp_less(value, lowest)) return lowest;
        if (std::cmp_greater(value, highest)) return highest;
        return static_cast<To>(value);
    } else {
        if (std::isnan(value)) return To{};
        // The lower end is exact as From (0 or minus a power of two); the upper one rounds at most up to
        // the next power of two, so every From between them truncates into To.
        if (value <= static_cast<From>(lowest)) return lowest;
        if (value >= static_cast<From>(highest)) return highest;
        return static_cast<To>(value);
    }
}

}  // namespace store
