/*
 * Turns a camera's pose and lens settings into matrices, a pixel rectangle and culling planes.
 * Frustum takes the product of projection and view apart again, so its planes lie in world space
 * and spheres are tested at world positions. Unusable settings are replaced by workable ones, not
 * reported.
 */
#include "frontend/render/CameraMatrices.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace kb::frontend {

Mat4 viewMatrix(const Vec3& position, const Quat& rotation) {
    // Without the normalisation a quaternion that is not of unit length would distort the
    // rotation.
    Mat4 world = glm::translate(Mat4(1.f), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

Mat4 projectionMatrix(const Camera& camera, float aspect) {
    float fov = std::clamp(camera.fieldOfView, 1.f, 179.f) * kDegToRad;
    float nearClip = camera.nearClip > 1e-4f ? camera.nearClip : 1e-4f;
    // Near and far must differ or the projection divides by zero: near 0.3 with far 0.3 gets far
    // 300.
    float farClip = camera.farClip > nearClip * 1.001f ? camera.farClip : nearClip * 1000.f;
    // The negated test also catches a NaN aspect.
    if (!(aspect > 0)) aspect = 1.f;
    return glm::perspectiveLH_NO(fov, aspect, nearClip, farClip);
}

std::array<int, 4> viewportPixels(const Camera& camera, int w, int h) {
    Vec4 v = camera.viewport;
    // A broken viewport (NaN from content) draws the whole target.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w)) v = {0, 0, 1, 1};
    float x0 = std::clamp(v.x, 0.f, 1.f), y0 = std::clamp(v.y, 0.f, 1.f);
    float x1 = std::clamp(v.x + v.z, 0.f, 1.f), y1 = std::clamp(v.y + v.w, 0.f, 1.f);
    int px = static_cast<int>(std::lround(x0 * w)), py = static_cast<int>(std::lround(y0 * h));
    // Edges are rounded rather than sizes, so neighbours meet exactly: two halves of 101 pixels
    // become 0 to 51 and 51 to 101.
    int pw = static_cast<int>(std::lround(x1 * w)) - px, ph = static_cast<int>(std::lround(y1 * h)) - py;
    return {px, py, std::max(pw, 0), std::max(ph, 0)};
}

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when x, y and z lie within -w..w, so each plane is the w row plus or minus
    // another row. The near plane r3 + r2 relies on the -1..1 depth range.
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) {
        float len = glm::length(Vec3(p));
        // Unit normals turn the dot product into a distance that can be compared with a radius.
        if (len > 0) p /= len;
    }
}

bool Frustum::intersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace kb::frontend
