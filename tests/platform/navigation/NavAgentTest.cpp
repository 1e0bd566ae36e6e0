// Walking agents: straight walks over the ground to within the stopping
// distance, turning to face the way; moving destinations; stop, rotation off,
// disabled; heights from the ground below.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace {

class Walkers : public kbtest::PhysicsFixture {
protected:
    kb::NavAgent& walker(const kb::Vec3& at, float speed = 2.f) {
        auto& o = rt.createObject("Walker");
        o.transform().setPosition(at);
        auto& a = o.addComponent<kb::NavAgent>();
        a.speed = speed;
        return a;
    }
};

TEST_F(Walkers, ArrivesWithinItsStoppingDistanceFacingTheWayItWalked) {
    ground();
    auto& a = walker({0, 0, 0});
    a.stoppingDistance = 0.5f;
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    a.setDestination({6, 0, 8});  // 10 m away
    EXPECT_TRUE(a.hasPath());
    EXPECT_FLOAT_EQ(a.remainingDistance(), 10.f);

    seconds(2.5);
    EXPECT_NEAR(a.remainingDistance(), 5.f, 0.1f) << "2 m/s for 2.5 s";
    seconds(3);
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
    EXPECT_GT(a.remainingDistance(), a.stoppingDistance - 0.05f) << "stopped, not walked on to the point";
    EXPECT_TRUE(a.hasPath());
    kb::Vec3 f = a.transform().forward();
    EXPECT_NEAR(f.x, 0.6f, 0.01f);
    EXPECT_NEAR(f.z, 0.8f, 0.01f);
    kb::Vec3 arrived = a.transform().position();
    seconds(1);
    EXPECT_EQ(a.transform().position(), arrived);
}

TEST_F(Walkers, FollowsADestinationSetEveryFrame) {
    ground();
    auto& a = walker({0, 0, 0}, 3.f);
    auto& target = rt.createObject("Seat");
    for (int i = 0; i < 600; ++i) {
        target.transform().setPosition({5.f + i * 0.01f, 0, 10.f});  // drifts along at 0.6 m/s
        a.setDestination(target.transform().position());
        frames(1);
    }
    EXPECT_LT(a.remainingDistance(), 0.05f) << "caught up and keeps up";
}

TEST_F(Walkers, StopRotationOffAndDisabledHoldWhatTheyShould) {
    ground();
    auto& stopped = walker({0, 0, 0});
    auto& straight = walker({10, 0, 0});
    auto& off = walker({20, 0, 0});
    for (auto* a : {&stopped, &straight, &off}) a->setDestination(a->transform().position() + kb::Vec3(5, 0, 0));
    stopped.stop();
    straight.updateRotation = false;
    off.setEnabled(false);
    seconds(1);
    EXPECT_EQ(stopped.transform().position(), kb::Vec3(0, 0, 0));
    EXPECT_TRUE(stopped.isStopped());
    EXPECT_NEAR(straight.transform().position().x, 12.f, 0.05f);
    EXPECT_EQ(straight.transform().rotation(), kb::identityQuat()) << "walks sideways without turning";
    EXPECT_EQ(off.transform().position(), kb::Vec3(20, 0, 0));
    stopped.resume();
    seconds(1);
    EXPECT_NEAR(stopped.transform().position().x, 2.f, 0.05f);
}

TEST_F(Walkers, KeepsItsFeetOnTheGroundOrItsHeightWhenThereIsNone) {
    ground();
    box("Kerb", {0, 0.1f, 5}, {4, 0.2f, 2});  // a kerb 20 cm high
    box("Zone", {0, 0.5f, 5}, {4, 1, 2}, 0, true);
    auto& a = walker({0, 0, 0});
    a.setDestination({0, 0, 5});
    seconds(3);
    EXPECT_NEAR(a.transform().position().y, 0.2f, 1e-3f) << "stepped onto the kerb, through the trigger";

    auto& b = walker({100, 3, 0});  // beyond the ground: nothing below
    b.setDestination({104, 3, 0});
    seconds(3);
    EXPECT_NEAR(b.transform().position().x, 104.f, 1e-3f);
    EXPECT_EQ(b.transform().position().y, 3.f);

    kb::LogCapture capture;
    b.setDestination({NAN, 0, 0});
    EXPECT_TRUE(capture.contains("not a number", kb::LogLevel::Warning));
    EXPECT_EQ(b.destination(), kb::Vec3(104, 3, 0));
}

}  // namespace
