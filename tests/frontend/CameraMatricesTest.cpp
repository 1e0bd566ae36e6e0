/*
 * Checks the matrices, culling planes and pixel viewport derived from a camera component. Points
 * pass through the view matrix, then the projection, then the division by w, and the results fix
 * the conventions: +z is ahead, +x is right, +y is up and depth grows with distance. The same
 * combined matrix supplies the frustum's planes, so spheres are tested in world coordinates.
 * Out-of-range viewports and unusable lens settings must still give usable numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/render/CameraMatrices.h"
#include "platform/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using kb::Vec3;
using kb::Vec4;
using namespace kb::frontend;

class CameraMatricesTest : public kbtest::RuntimeFixture {
protected:
    // The fixture base is constructed before this member, so rt is ready when the camera is
    // created.
    kb::Camera& camera = rt.createObject("Camera").addComponent<kb::Camera>();

    /// Normalised device coordinates of a world point seen by the camera at a pose.
    Vec3 ndc(const Vec3& world, const Vec3& position = {0, 0, 0}, const kb::Quat& rotation = kb::identityQuat()) {
        // Matrices apply from right to left, and the point's w of 1 lets the camera's position
        // take effect.
        Vec4 clip = projectionMatrix(camera, 16.f / 9.f) * viewMatrix(position, rotation) * Vec4(world, 1.f);
        EXPECT_GT(clip.w, 0.f) << "behind the camera";
        return Vec3(clip) / clip.w;
    }
};

TEST_F(CameraMatricesTest, ForwardIsIntoTheScreenAndXIsRight) {
    Vec3 ahead = ndc({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.f, 1e-5f);
    EXPECT_GT(ahead.z, -1.f);
    EXPECT_LT(ahead.z, 1.f);
    EXPECT_GT(ndc({2, 0, 10}).x, 0.f);
    EXPECT_GT(ndc({0, 2, 10}).y, 0.f);
    EXPECT_LT(ndc({0, 0, 10}).z, ndc({0, 0, 50}).z);  // farther is deeper
}

TEST_F(CameraMatricesTest, ViewFollowsTheCameraPose) {
    // Yawed 90 degrees the camera looks along +x; a point there is centred.
    kb::Quat yaw = kb::eulerToQuat({0, 90, 0});
    Vec3 p = ndc({10, 1, 0}, {0, 1, 0}, yaw);
    EXPECT_NEAR(p.x, 0.f, 1e-5f);
    EXPECT_NEAR(p.y, 0.f, 1e-5f);
    // Behind it, -z is now on its right.
    EXPECT_GT(ndc({10, 1, -3}, {0, 1, 0}, yaw).x, 0.f);
}

TEST_F(CameraMatricesTest, FrustumCullsWhatTheCameraCannotSee) {
    Frustum f(projectionMatrix(camera, 16.f / 9.f) * viewMatrix({0, 0, 0}, kb::identityQuat()));
    EXPECT_TRUE(f.intersectsSphere({0, 0, 10}, 1.f));
    EXPECT_FALSE(f.intersectsSphere({0, 0, -10}, 1.f));        // behind
    EXPECT_FALSE(f.intersectsSphere({0, 0, 5000}, 1.f));       // past the far plane
    EXPECT_FALSE(f.intersectsSphere({100, 0, 10}, 1.f));       // far to the side
    EXPECT_TRUE(f.intersectsSphere({0, 0, -0.5f}, 1.f));       // straddles the near plane
}

TEST_F(CameraMatricesTest, ViewportsAreClampedIntoTheTarget) {
    camera.viewport = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(viewportPixels(camera, 1280, 720), (std::array<int, 4>{640, 0, 640, 720}));
    camera.viewport = {-0.5f, 0.75f, 1.f, 1.f};
    // The rectangle is cut at the target's edges, not shifted: x from -0.5 to 0.5 keeps 0 to 0.5,
    // or 640 pixels, and y from 0.75 to 1.75 keeps the last quarter, or 180.
    EXPECT_EQ(viewportPixels(camera, 1280, 720), (std::array<int, 4>{0, 540, 640, 180}));
    camera.viewport = {2.f, 2.f, 1.f, 1.f};
    auto v = viewportPixels(camera, 1280, 720);
    EXPECT_EQ(v[2] * v[3], 0);
    camera.viewport = {std::nanf(""), 0.f, 1.f, 1.f};
    // A NaN in x alone makes the camera fall back to the full target.
    EXPECT_EQ(viewportPixels(camera, 1280, 720), (std::array<int, 4>{0, 0, 1280, 720}));
}

TEST_F(CameraMatricesTest, BadCameraSettingsStillGiveAFiniteProjection) {
    camera.fieldOfView = 0.f;
    camera.nearClip = 0.f;
    camera.farClip = -5.f;
    kb::Mat4 p = projectionMatrix(camera, 0.f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
}

}  // namespace
