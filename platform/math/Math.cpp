#include "platform/math/Math.h"

namespace kb {
namespace {

float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
}

}  // namespace

Vec3 quatToEuler(const Quat& qIn) {
    // q = qy * qx * qz: the rotated forward gives yaw and pitch, the rotated up gives roll.
    Quat q = glm::normalize(qIn);
    Vec3 f = q * kForward;
    float pitch = std::asin(std::clamp(-f.y, -1.f, 1.f));
    float yaw;
    float roll;
    if (std::fabs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        Quat noRoll = glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, kRight);
        Quat rz = glm::inverse(noRoll) * q;  // what remains is the roll about z
        roll = 2.f * std::atan2(rz.z, rz.w);
    } else {
        // Looking straight up or down: fold roll into yaw.
        Vec3 r = q * kRight;
        yaw = std::atan2(-r.z, r.x);
        roll = 0;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat lookRotation(const Vec3& dir, const Vec3& up) {
    float len = glm::length(dir);
    if (len < 1e-6f) return identityQuat();
    Vec3 f = dir / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);  // dir parallel to up
    if (glm::length(r) < 1e-6f) r = kRight;
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: where x, y, z go
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.f * std::acos(std::min(d, 1.f)) * kRadToDeg;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Quat rotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    float angle = angleBetween(current, target);
    if (angle < 1e-4f) return target;
    return glm::slerp(current, target, std::min(1.f, maxDegrees / angle));
}

float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return from + delta * clamp01(t);
}

}  // namespace kb
