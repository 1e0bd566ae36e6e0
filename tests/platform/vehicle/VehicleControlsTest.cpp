// The controller's other duties: reset, holding a kinematic bus, drag, wheel
// objects that turn and steer, wheels over triggers, and bad set-ups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/physics/PhysicsTestKit.h"
#include "tests/platform/vehicle/VehicleFixture.h"

namespace {

// Builds a road and a city bus in the fixture's runtime and lets the bus settle before the test
// body runs, so heights and speeds are measured from rest.
class Controls : public kbtest::VehicleFixture {
protected:
    kbtest::CityBus bus;

    void SetUp() override {
        kbtest::buildRoad(rt);
        bus = kbtest::buildCityBus(rt, {0, 0, -600});
        // 50 steps are one second at 0.02 s a step.
        steps(50);
    }
};

// One row of the reset rule: the state the bus is brought to, and whether Reset may then lift it.
// A speed of 0 leaves the bus standing.
struct ResetCase {
    const char* name;
    float speedKmh;
    bool kinematic;
    bool lifts;
};

class ResetRule : public Controls, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetRule, LiftsThreeUnitsOnlyBelowFiveKmhAndNotKinematic) {
    const ResetCase& c = GetParam();
    // 200 steps are 4 s. The Driving row only has to be well past 5 km/h by then, and Creeping has
    // to stay under it.
    if (c.speedKmh > 0) holdSpeed(bus, c.speedKmh, 200);
    // holdSpeed leaves its last pedal value set, so the throttle is cleared here.
    bus.controller->setThrottle(0);
    bus.body->setKinematic(c.kinematic);
    steps(1);
    kb::Transform& t = bus.root->transform();
    kb::Vec3 before = t.position();
    kb::Quat turn = t.rotation();
    bus.controller->call("Reset");  // by name, as the reset button does
    if (c.lifts) {
        EXPECT_FLOAT_EQ(t.position().y, before.y + 3);
        EXPECT_EQ(t.position().x, before.x);
        EXPECT_EQ(t.position().z, before.z);
        EXPECT_EQ(t.rotation(), turn);
        steps(1);
        // One step of free fall costs only millimetres, so 2.9 of the 3 units must still be there.
        // A body that kept its own old pose would have pulled the bus back down to before.y.
        EXPECT_GT(t.position().y, before.y + 2.9f) << "the physics takes the new pose";
        // 3 s: the fall from 3 units takes about 0.8 s, and the rest lets the bounce die out.
        steps(150);
        EXPECT_NEAR(t.position().y, before.y, 0.1f) << "back on its wheels";
    } else {
        // No step runs between the copy and this check, so even the moving bus must be found
        // exactly where it was.
        EXPECT_EQ(t.position(), before);
    }
}

TEST_F(Controls, ResetSetsATippedBusUprightOnItsHeadingAndCountsEachLift) {
    kb::Transform& t = bus.root->transform();
    // On its side, heading 30 degrees off the z axis.
    t.setRotation(kb::eulerToQuat({0, 30, 0}) * kb::eulerToQuat({0, 0, 90}));
    steps(1);
    const kb::Vec3 nose = t.rotation() * kb::kForward;  // after the step: it has begun to fall
    // The angle of the nose from +z toward +x. A yaw of 30 gives a nose near (0.5, 0, 0.87), and
    // atan2(0.5, 0.87) is 30 degrees; the roll about z acts first and leaves the nose alone.
    const float heading = std::atan2(nose.x, nose.z);
    const int before = bus.controller->resetCount();
    bus.controller->reset();
    EXPECT_EQ(bus.controller->resetCount(), before + 1);
    EXPECT_NEAR(glm::dot(t.rotation() * kb::kUp, kb::kUp), 1.f, 1e-4f) << "upright";
    const kb::Vec3 ahead = t.rotation() * kb::kForward;
    EXPECT_NEAR(std::atan2(ahead.x, ahead.z), heading, 1e-3f) << "on its heading";
    // Ties the heading to the 30 degrees set above, so the comparison before it cannot pass on a
    // heading that was itself wrong.
    EXPECT_NEAR(heading * 180.f / 3.14159265f, 30.f, 1.f);

    bus.body->setKinematic(true);
    bus.controller->reset();  // refused: not counted
    EXPECT_EQ(bus.controller->resetCount(), before + 1);
}

// The speeds lie on both sides of 5 km/h, and the last row holds a standing bus. The lambda names
// each test after its row, so the names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ResetRule,
                         ::testing::Values(ResetCase{"Standing", 0, false, true}, ResetCase{"Creeping", 3, false, true},
                                           ResetCase{"Driving", 20, false, false},
                                           ResetCase{"Kinematic", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controls, KinematicSwitchHoldsTheBusAndLetsItGoFromRest) {
    holdSpeed(bus, 30, 300);
    bus.body->setKinematic(true);  // a burst tyre holds the bus
    steps(1);
    kb::Vec3 held = bus.root->transform().position();
    bus.controller->setThrottle(1);
    steps(100);
    EXPECT_EQ(bus.root->transform().position(), held) << "throttle or not, it holds still";
    EXPECT_EQ(bus.controller->currentSpeedKmh(), 0.f);

    bus.body->setKinematic(false);
    // The throttle was still at 1 from the hold. With it cleared, speed seen after this step can
    // only be left over from the 30 km/h before.
    bus.controller->setThrottle(0);
    steps(1);
    EXPECT_LT(bus.controller->currentSpeedKmh(), 1.f) << "starts from rest, not at 30 km/h";
    bus.controller->setThrottle(1);
    steps(150);
    EXPECT_GT(bus.controller->forwardSpeedKmh(), 10.f) << "drives on";
}

TEST_F(Controls, DragOfTwoBrakesTheBusHeavilyAndNormalDragHardlyAtAll) {
    // Runs one bus with the given drag in a runtime of its own, so the three runs start alike and
    // cannot affect each other or the fixture's bus.
    auto speedAfter = [&](float drag, double seconds) {
        kb::Runtime local;
        kbtest::buildRoad(local);
        // Starts far back: 40 s at up to 25 m/s can use nearly 1000 m of road.
        auto b = kbtest::buildCityBus(local, {0, 0, -900});
        b.body->setDrag(drag);
        b.controller->setThrottle(1);
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) local.advanceFrame(kStep);
        return b.controller->forwardSpeedKmh();
    };
    // Full throttle for 40 s: the bus's own drag of 0.05 costs almost nothing
    // of its top speed; a drag of 2 (the punctured tyre) leaves it crawling.
    float none = speedAfter(0, 40), normal = speedAfter(0.05f, 40), punctured = speedAfter(2, 40);
    EXPECT_GT(normal, 0.97f * none);
    EXPECT_LT(punctured, 10.f);
    EXPECT_GT(punctured, 0.5f) << "heavily braked, not stuck";
}

TEST_F(Controls, WheelObjectsSteerAndSpinVisibly) {
    kb::GameObject& frontLeft = *bus.wheels[0];
    kb::GameObject& rearLeft = *bus.wheels[2];
    kb::Vec3 restPlace = bus.root->transform().inverseTransformPoint(frontLeft.transform().position());
    bus.controller->setSteering(1);
    steps(50);
    // Turns the wheel's forward into the bus's frame and reads its angle from straight ahead,
    // positive to the right. This needs a wheel that has not rolled: half a turn of spin would
    // read as 180 degrees, so the steering is checked at a standstill.
    auto yawInBus = [&](kb::GameObject& w) {
        kb::Vec3 f = glm::inverse(bus.root->transform().rotation()) * w.transform().forward();
        return std::atan2(f.x, f.z) * kb::kRadToDeg;
    };
    EXPECT_NEAR(yawInBus(frontLeft), bus.controller->steerAngle(), 0.5f) << "front wheels turn right";
    EXPECT_GT(yawInBus(frontLeft), 30.f);
    EXPECT_NEAR(yawInBus(rearLeft), 0, 0.5f) << "rear wheels stay straight";
    kb::Vec3 loaded = bus.root->transform().inverseTransformPoint(frontLeft.transform().position());
    EXPECT_GT(loaded.y, restPlace.y - 0.3f);
    EXPECT_GT(loaded.y - 0.5f, -0.3f);

    bus.controller->setSteering(0);
    steps(50);
    // Rolling forward, the top of a wheel moves forward: its up turns toward +z.
    kb::Vec3 upBefore = glm::inverse(bus.root->transform().rotation()) * rearLeft.transform().up();
    bus.controller->setThrottle(1);
    // Only three steps, to stay within the first small part of a turn; past a quarter turn up.z
    // would fall again and the comparison would mean nothing.
    steps(3);
    kb::Vec3 upAfter = glm::inverse(bus.root->transform().rotation()) * rearLeft.transform().up();
    EXPECT_GT(upAfter.z, upBefore.z);
    EXPECT_GT(kb::angleBetween(frontLeft.transform().rotation(), bus.root->transform().rotation()), 0.1f);
}

TEST_F(Controls, WheelsKeepTheRoadOverTriggerVolumes) {
    // A bay volume round the bus's path and flat markers lying on the road
    // under its wheels, as the stations have them.
    auto& bay = rt.createObject("Bay");
    bay.transform().setPosition({0, 1, -575});
    bay.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(8, 4, 30)).setTrigger(true);
    bay.addComponent<kbtest::ContactLog>(journal, "bay");
    auto& markers = rt.createObject("Markers");
    markers.transform().setPosition({0, 0.15f, -570});
    markers.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(4, 0.3f, 40)).setTrigger(true);
    float y0 = bus.root->transform().position().y;
    holdSpeed(bus, 15, 300);  // about 60 m, over the markers and through the bay
    // The markers are 0.3 high and rest on the road; wheels standing on them would raise the bus
    // far beyond the 0.02 allowed.
    EXPECT_NEAR(bus.root->transform().position().y, y0, 0.02f) << "the wheels neither sink nor ride on triggers";
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(bus.controller->wheelGrounded(i));
    // Proves the bus did meet the bay; without this the height check would also pass on an empty
    // road.
    EXPECT_THAT(journal, ::testing::Contains("bay:trigger enter Body"));
}

TEST(VehicleSetup, MissingBodyOrWheelsIsLoggedAndHarmless) {
    kb::LogCapture capture;
    kb::Runtime rt;
    auto& lone = rt.createObject("Lone");
    auto& v = lone.addComponent<kb::VehicleController>();
    kb::VehicleWheel ghost;  // no wheel object
    v.wheels.push_back(ghost);
    v.setThrottle(1);
    for (int i = 0; i < 10; ++i) rt.advanceFrame(0.02);
    EXPECT_TRUE(capture.contains("no Rigidbody", kb::LogLevel::Error));
    EXPECT_EQ(v.currentSpeedKmh(), 0.f);
    v.reset();  // logs, does nothing
    EXPECT_EQ(lone.transform().position(), kb::Vec3(0));

    // With a body in place the second fault is left: the wheel without an object, which must be
    // logged by its index.
    lone.addComponent<kb::Rigidbody>(1000.f);
    for (int i = 0; i < 10; ++i) rt.advanceFrame(0.02);
    EXPECT_TRUE(capture.contains("wheel 0 has no object", kb::LogLevel::Error));
    // NaN fails every ordered comparison, so a plain clamp would let it through.
    v.setSteering(NAN);
    EXPECT_EQ(v.steering(), 0.f);
}

}  // namespace
