// Rigid bodies: drag by the engine's rule, kinematic switching, centre of
// mass, rotation freeze, velocity, and game code moving transforms.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace {

// Sets up bodies, steps them for a known time and compares position, speed or tilt with values
// worked out by hand. One second is 50 steps, and the tolerances leave room for stepwise motion
// differing from the exact formula. Changes made through a body or a transform between steps are
// judged by what the following steps do with them.
class Rigidbodies : public kbtest::PhysicsFixture {};

TEST_F(Rigidbodies, DragSlowsByOneOverOnePlusDragTimesStep) {
    for (float drag : {0.f, 0.05f, 2.f}) {
        // Earlier pucks stay in the world, so each one gets its own lane, at z 0, 5 or 200.
        auto& o = box("Puck", {0, 10, drag * 100}, {1, 1, 1}, 5.f);
        auto& rb = *o.getComponent<kb::Rigidbody>();
        rb.setUseGravity(false);
        rb.setDrag(drag);
        rb.setVelocity({10, 0, 0});
        steps(50);
        // With a step of 0.02 s, drag 2 divides the speed by 1.04 fifty times and leaves about
        // 1.41 of the 10.
        double expected = 10.0 * std::pow(1.0 / (1.0 + drag * kStep), 50);
        EXPECT_NEAR(rb.velocity().x, expected, expected * 1e-3) << "drag " << drag;
    }
}

TEST_F(Rigidbodies, KinematicHoldsStillAndDynamicFallsFromRest) {
    auto& o = box("Rock", {0, 10, 0}, {1, 1, 1}, 50.f);
    auto& rb = *o.getComponent<kb::Rigidbody>();
    rb.setKinematic(true);
    steps(25);
    EXPECT_EQ(o.transform().position(), kb::Vec3(0, 10, 0));
    EXPECT_EQ(rb.velocity(), kb::Vec3(0));

    rb.setKinematic(false);  // the landslide lets go
    steps(50);               // one second of free fall
    // Each step adds gravity to the speed before moving, so the fall is about 5.0 m and not 4.905;
    // the tolerance covers the difference.
    EXPECT_NEAR(o.transform().position().y, 10 - 0.5 * 9.81, 0.15);

    rb.setKinematic(true);  // caught mid-air: holds still from that pose
    kb::Vec3 caught = o.transform().position();
    steps(10);
    EXPECT_EQ(o.transform().position(), caught);
    rb.setKinematic(false);
    steps(1);
    // One step from rest gives about -0.2, while the speed before the catch was near -9.8.
    EXPECT_GT(rb.velocity().y, -0.5f) << "starts again from rest, not with its old speed";
}

TEST_F(Rigidbodies, KinematicSwitchKeepsTriggerContacts) {
    auto& zone = box("Zone", {0, 0, 0}, {6, 6, 6}, 0, true);
    auto& bus = box("Bus", {0, 0, 0}, {2, 2, 2}, 100.f);
    bus.getComponent<kb::Rigidbody>()->setUseGravity(false);
    auto& zoneLog = log(zone, "zone");
    steps(3);
    ASSERT_EQ(journal.size(), 1u);
    bus.getComponent<kb::Rigidbody>()->setKinematic(true);
    steps(3);
    bus.getComponent<kb::Rigidbody>()->setKinematic(false);
    steps(3);
    EXPECT_EQ(journal.size(), 1u) << "no exit and no second enter";
    // The first three steps give one enter and two stays, and the six after the switches a stay
    // each.
    EXPECT_EQ(zoneLog.triggerStays, 8);
}

TEST_F(Rigidbodies, CentreOfMassDecidesWhichWayAPlankTips) {
    ground();
    for (float com : {0.f, 1.5f, -1.5f}) {
        float z = com * 20;
        // The pivot's top is at y 1, level with the plank's underside. The three pairs stand 30 m
        // apart along z, so they do not disturb each other.
        box("Pivot", {0, 0.5f, z}, {0.2f, 1, 1});
        auto& plank = box("Plank", {0, 1.1f, z}, {4, 0.2f, 0.5f}, 20.f);
        plank.getComponent<kb::Rigidbody>()->setCentreOfMass({com, 0, 0});
        steps(100);
        const kb::Transform& t = plank.transform();
        float drop = t.transformPoint({-2, 0, 0}).y - t.transformPoint({2, 0, 0}).y;  // > 0: the +x end is lower
        if (com == 0)
            EXPECT_NEAR(drop, 0, 0.05f) << "balanced on its middle";
        else
            EXPECT_GT(drop * com, 0.5f) << "the heavy end goes down, com " << com;
    }
}

TEST_F(Rigidbodies, FrozenRotationKeepsATiltedBoxTilted) {
    ground();
    kb::Quat tilted = kb::eulerToQuat({0, 0, 30});
    for (bool freeze : {false, true}) {
        auto& o = box(freeze ? "Frozen" : "Free", {freeze ? 5.f : -5.f, 2, 0}, {1, 1, 1}, 10.f);
        o.transform().setRotation(tilted);
        o.getComponent<kb::Rigidbody>()->setFreezeRotation(freeze);
    }
    steps(150);
    EXPECT_LT(kb::angleBetween(rt.find("Frozen")->transform().rotation(), tilted), 0.01f);
    // A box that has come to rest on a face has turned about 30 degrees from its tilt, well past
    // the 20 asked for.
    EXPECT_GT(kb::angleBetween(rt.find("Free")->transform().rotation(), tilted), 20.f) << "fell flat";
}

TEST_F(Rigidbodies, GameCodeMovesAreHonouredOnTheNextStep) {
    auto& platform = box("Platform", {0, 0, 0}, {4, 1, 4});
    auto& crate = box("Crate", {0, 1, 0}, {1, 1, 1}, 10.f);
    steps(50);
    ASSERT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "rests on the platform";

    // The static platform moves away: the crate falls.
    platform.transform().setPosition({0, -100, 0});
    // Half a second of falling covers about 1.27 m, just enough to take the centre from 1 to below
    // 0.
    steps(25);
    EXPECT_LT(crate.transform().position().y, 0.f);

    // A dynamic body moved by game code is teleported and keeps its velocity.
    auto& rb = *crate.getComponent<kb::Rigidbody>();
    // Read before the move, because the expected height and speed below build on it.
    float vy = rb.velocity().y;
    crate.transform().setPosition({30, 50, 0});
    steps(1);
    EXPECT_NEAR(crate.transform().position().x, 30.f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 50 + (vy - 9.81f * kStep) * kStep, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, vy - 9.81f * kStep, 1e-3f);
}

TEST_F(Rigidbodies, BadNumbersAreRefusedWithALogLine) {
    // Must exist before the setters run, so that their warnings are captured.
    kb::LogCapture capture;
    auto& o = box("Crate", {0, 1, 0}, {1, 1, 1}, 10.f);
    auto& rb = *o.getComponent<kb::Rigidbody>();
    rb.setMass(-3);
    rb.setDrag(std::nanf(""));
    rb.setVelocity({INFINITY, 0, 0});
    EXPECT_EQ(rb.mass(), 10.f);
    EXPECT_EQ(rb.drag(), 0.f);
    EXPECT_TRUE(capture.contains("mass", kb::LogLevel::Warning));
    EXPECT_TRUE(capture.contains("drag", kb::LogLevel::Warning));
    EXPECT_TRUE(capture.contains("velocity", kb::LogLevel::Warning));
    o.getComponent<kb::BoxCollider>()->setSize({0, -1, 2});  // repaired, not a crash
    steps(5);
    EXPECT_TRUE(std::isfinite(o.transform().position().y));
}

}  // namespace
