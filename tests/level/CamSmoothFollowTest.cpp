// The look-at camera: it turns to the target (its centre of mass when it has
// a body), raised by height x ratio, and never moves.

#include <gtest/gtest.h>

#include "level/CamSmoothFollow.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::CamSmoothFollow;

class CamSmoothFollowTest : public kbtest::RuntimeFixture {
protected:
    kb::Vec3 aim(const CamSmoothFollow& cam) { return cam.transform().forward(); }
};

TEST_F(CamSmoothFollowTest, AimsAboveTheTargetOrItsCentreOfMassWithoutMoving) {
    auto& cam = rt.createObject("Camera").addComponent<CamSmoothFollow>();
    cam.transform().setPosition({0, 0, -10});
    kb::GameObject& target = rt.createObject("Target");
    target.transform().setPosition({4, 0, 10});
    cam.SetTarget(target);
    frames(1);
    // No body: 5 x 0.5 = 2.5 above the origin.
    kb::Vec3 expected = glm::normalize(kb::Vec3(4, 2.5f, 20));
    EXPECT_NEAR(glm::dot(aim(cam), expected), 1.f, 1e-5f);
    EXPECT_EQ(cam.transform().position(), kb::Vec3(0, 0, -10));

    // A body: its centre of mass (local, scale taken out), then the lift.
    auto& body = target.addComponent<kb::Rigidbody>(1000.f);
    body.setKinematic(true);
    body.setCentreOfMass({0, 2, 0});
    target.transform().setLocalScale({2, 2, 2});
    frames(1);
    expected = glm::normalize(kb::Vec3(4, 2 + 2.5f, 20));
    EXPECT_NEAR(glm::dot(aim(cam), expected), 1.f, 1e-5f);

    cam.setEnabled(false);
    target.transform().setPosition({-30, 0, 10});
    frames(1);
    EXPECT_NEAR(glm::dot(aim(cam), expected), 1.f, 1e-5f);  // disabled: it stays as it was
}
