#pragma once
// View and projection of a camera in the engine's left-handed world: the
// camera looks along its +z, +x is the right of the screen, +y its top.

#include <array>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace kb::frontend {

/// World to camera space of a camera at a pose (scale ignored).
Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
/// Perspective projection into OpenGL clip space (depth -1..1).
Mat4 projectionMatrix(const Camera& camera, float aspect);
/// The camera's viewport in pixels of a target (x, y from the bottom-left, width, height).
std::array<int, 4> viewportPixels(const Camera& camera, int targetWidth, int targetHeight);

/// The six planes of a view-projection's frustum, for culling spheres.
struct Frustum {
    std::array<Vec4, 6> planes;  ///< xyz normal (inward), w distance
    explicit Frustum(const Mat4& viewProjection);
    bool intersectsSphere(const Vec3& centre, float radius) const;
};

}  // namespace kb::frontend
