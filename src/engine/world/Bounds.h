/*
 * Stores a box as centre and half size and works out its corners when asked. Growing the box goes
 * through those corners and back, so SetMinMax is where both fields are rebuilt together.
 */
#pragma once

#include <algorithm>

#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        // The half size comes first because the centre is built from it: 2 to 6 gives a half size
        // of 2 and a centre of 4.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Edges included.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min();
        Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    Vector3 ClosestPoint(Vector3 p) const {
        Vector3 lo = Min();
        Vector3 hi = Max();
        // std::clamp requires lo not to exceed hi, so the extents must not be negative.
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    }
    float SqrDistance(Vector3 p) const {
        // Zero for a point inside, which is its own closest point.
        Vector3 d = ClosestPoint(p) - p;
        return Vector3::Dot(d, d);
    }
    void Encapsulate(Vector3 p) {
        Vector3 lo = Min();
        Vector3 hi = Max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& other) {
        // Two opposite corners are enough, since the box is aligned with the axes.
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
