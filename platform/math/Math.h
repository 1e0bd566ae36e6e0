#pragma once
// Vector and rotation types of the engine, with the angle helpers game code uses.
//
// World axes: x right, y up, z forward (a left-handed frame, as the content is
// authored). Rotations are quaternions; Euler angles are degrees applied in the
// order z, then x, then y (roll, pitch, yaw), so a yaw of 90 turns +z into +x.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// Colour from 0..255 channel values.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Rotation from Euler angles in degrees (applied z, x, y).
inline Quat eulerToQuat(const Vec3& deg) {
    Quat qy = glm::angleAxis(deg.y * kDegToRad, kUp);
    Quat qx = glm::angleAxis(deg.x * kDegToRad, kRight);
    Quat qz = glm::angleAxis(deg.z * kDegToRad, kForward);
    return qy * qx * qz;
}

/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of eulerToQuat).
Vec3 quatToEuler(const Quat& q);

/// Identity rotation.
inline Quat identityQuat() { return Quat(1, 0, 0, 0); }

/// Rotation about an axis by degrees.
inline Quat angleAxis(float deg, const Vec3& axis) {
    return glm::angleAxis(deg * kDegToRad, glm::normalize(axis));
}

/// Rotation whose forward (+z) looks along dir with the given up.
Quat lookRotation(const Vec3& dir, const Vec3& up = kUp);

/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
/// Spherical interpolation, t clamped to 0..1.
inline Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }
/// Moves current toward target by at most maxDelta.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Rotates current toward target by at most maxDegrees.
Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees);

/// Distance between two points.
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

/// Colours equal up to float noise (squared RGBA distance below 1e-10), the
/// comparison the game uses to tell a button face's state.
inline bool approximately(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

/// Interpolates between two angles in degrees the short way round, t clamped to 0..1.
float lerpAngle(float from, float to, float t);

}  // namespace kb
