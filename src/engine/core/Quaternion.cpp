#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

float WrapDegrees(double deg) {
    double wrapped = std::fmod(deg, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    // Tiny negative angles would wrap to 360 after rounding to float.
    if (wrapped >= 359.9999) wrapped = 0;
    return static_cast<float>(wrapped);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Magnitude();
    if (len == 0) return Identity();
    double half = degrees * kDegToRad * 0.5;
    auto s = static_cast<float>(std::sin(half) / len);
    return Quaternion{axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // Most transforms are not turned; turning by no angle gives the vector back exactly.
    if (x == 0 && y == 0 && z == 0) return v;
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of q = qy * qx * qz, solved for x first.
    double xx = x, yy = y, zz = z, ww = w;
    double m12 = 2 * (yy * zz - ww * xx);  // row 1, column 2
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sinX);
    double ay, az;
    if (std::abs(sinX) < 0.9999999) {
        double m02 = 2 * (xx * zz + ww * yy);
        double m22 = 1 - 2 * (xx * xx + yy * yy);
        double m10 = 2 * (xx * yy + ww * zz);
        double m11 = 1 - 2 * (xx * xx + zz * zz);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
        double m20 = 2 * (xx * zz - ww * yy);
        double m00 = 1 - 2 * (yy * yy + zz * zz);
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

}  // namespace engine
