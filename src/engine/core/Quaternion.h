#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A unit quaternion. Euler angles are in degrees and applied z first, then x, then y, so that a camera tilt
// about x and a sprite turn about z compose the way scene authors expect.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // Degrees in [0, 360) on each axis.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
