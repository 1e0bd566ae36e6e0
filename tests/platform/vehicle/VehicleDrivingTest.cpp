// The bus against its figures: 0 to 50 km/h in 10 to 15 s, about 90 km/h top
// speed, 50 km/h to standstill in under 5 s, a 20 to 25 m turning circle,
// upright at full lock at 40 km/h, reverse, and held in park on a slope.
// Six wheels (the city bus) and four.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/platform/vehicle/VehicleFixture.h"

namespace {

// The parameter is the number of wheels; it goes to buildCityBus and bounds the loops over
// wheelGrounded.
class BusFigures : public kbtest::VehicleFixture, public ::testing::WithParamInterface<int> {
protected:
    kbtest::CityBus bus;

    // A settled bus on a flat road, heading +z from start.
    void SetUp() override {
        kbtest::buildRoad(rt);
        bus = kbtest::buildCityBus(rt, start(), 0, GetParam());
        steps(50);
    }
    // Called from SetUp, when the object is fully built, so a derived fixture's override is the
    // one used. A call from the constructor would not reach it.
    virtual kb::Vec3 start() const { return {0, 0, -900}; }
};

TEST_P(BusFigures, AcceleratesToFiftyInTenToFifteenSecondsAndTopsOutNearNinety) {
    ASSERT_LT(bus.controller->currentSpeedKmh(), 0.1f) << "settled at rest on its wheels";
    for (int i = 0; i < GetParam(); ++i) EXPECT_TRUE(bus.controller->wheelGrounded(i)) << "wheel " << i;
    bus.controller->setThrottle(1);
    double t50 = secondsUntil([&] { return bus.controller->forwardSpeedKmh() >= 50; }, 30);
    // A timeout gives -1, which fails here, so the lower bound also catches a bus that never
    // reaches 50.
    EXPECT_GE(t50, 10.0);
    EXPECT_LE(t50, 15.0);
    // The throttle is still down: another 50 s of full power to level out at top speed.
    steps(static_cast<int>(50 / kStep));
    EXPECT_NEAR(bus.controller->forwardSpeedKmh(), 90, 4) << "top speed";
    EXPECT_NEAR(bus.root->transform().position().x, 0, 0.5f) << "runs straight";
}

TEST_P(BusFigures, BrakesFromFiftyToStandstillInUnderFiveSeconds) {
    driveUpTo(bus, 50);
    bus.controller->setThrottle(0);
    bus.controller->setBrake(1);
    // The limit is twice the allowed time, so a slow stop is reported with its real duration. The
    // check for more than 0 is needed because the -1 of a timeout would pass as under 5.
    double t = secondsUntil([&] { return bus.controller->currentSpeedKmh() < 0.5f; }, 10);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 5.0);
    EXPECT_NEAR(bus.root->transform().position().x, 0, 0.5f) << "stops straight";

    // A throttle axis pulled below zero brakes too.
    driveUpTo(bus, 30);
    bus.controller->setThrottle(-1);
    EXPECT_GT(secondsUntil([&] { return bus.controller->currentSpeedKmh() < 0.5f; }, 5), 0);
}

TEST_P(BusFigures, ReverseGearBacksUpToItsOwnTopSpeed) {
    bus.controller->setGear(kb::Gear::Reverse);
    bus.controller->setThrottle(1);
    float z0 = bus.root->transform().position().z;
    steps(static_cast<int>(5 / kStep));
    EXPECT_LT(bus.controller->forwardSpeedKmh(), -8);
    steps(static_cast<int>(15 / kStep));
    EXPECT_NEAR(bus.controller->forwardSpeedKmh(), -20, 1.5f);
    // The bus faces +z, so backing up lowers z. 20 km/h is 5.6 m/s, about 110 m in the 20 s, which
    // leaves ample room for the start from rest.
    EXPECT_LT(bus.root->transform().position().z, z0 - 50);
}

class BusOnOpenGround : public BusFigures {
    kb::Vec3 start() const override { return {0, 0, 0}; }
};

TEST_P(BusOnOpenGround, TurnsRightOnATwentyToTwentyFiveMetreCircle) {
    bus.controller->setSteering(1);
    holdSpeed(bus, 10, 100);
    EXPECT_GT(bus.root->transform().position().x, 0.5f) << "steering +1 turns right (+x)";
    EXPECT_GT(bus.controller->steerAngle(), 30.f);
    // The outer front wheel's path (kerb to kerb) over more than a full turn.
    kb::Vec3 lo(1e9f), hi(-1e9f);
    // 1500 steps are 30 s; at 10 km/h that is about 83 m, more than the 79 m round a circle 25 m
    // across.
    for (int i = 0; i < 1500; ++i) {
        holdSpeed(bus, 10, 1);
        // Wheel 0 is the front left one, on the outside of a right turn.
        kb::Vec3 p = bus.wheels[0]->transform().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_GE(hi.x - lo.x, 20.f);
    EXPECT_LE(hi.x - lo.x, 25.f);
    EXPECT_NEAR(hi.x - lo.x, hi.z - lo.z, 1.f) << "a circle, not a spiral";
}

TEST_P(BusOnOpenGround, StaysUprightAtFullLockAtForty) {
    bus.root->transform().setPosition({0, 0, -600});
    holdSpeed(bus, 40, 800);
    // Stops the test if the run-up failed, as a slower bus would prove nothing about rolling over.
    ASSERT_NEAR(bus.controller->forwardSpeedKmh(), 40, 2);
    float y0 = bus.root->transform().position().y;
    bus.controller->setSteering(1);
    // The y of the bus's up vector is the cosine of its tilt: 1 is upright, and 0.95 is about 18
    // degrees.
    float lowestUp = 1;
    for (int i = 0; i < 400; ++i) {
        holdSpeed(bus, 40, 1);
        lowestUp = std::min(lowestUp, bus.root->transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.95f) << "no roll-over";
    EXPECT_NEAR(bus.root->transform().position().y, y0, 0.2f);
    EXPECT_GT(bus.controller->currentSpeedKmh(), 25.f) << "still driving round";
    for (int i = 0; i < GetParam(); ++i) EXPECT_TRUE(bus.controller->wheelGrounded(i)) << "wheel " << i;
}

INSTANTIATE_TEST_SUITE_P(Wheels, BusFigures, ::testing::Values(6, 4));
// Tests written for the base fixture are not run again for the derived one, so each suite needs
// its own instantiation.
INSTANTIATE_TEST_SUITE_P(Wheels, BusOnOpenGround, ::testing::Values(6, 4));

class BusOnSlope : public kbtest::VehicleFixture {};

TEST_F(BusOnSlope, ParkHoldsItStillWhereDriveWithoutThrottleRollsBack) {
    const float slope = 5;  // degrees, facing uphill
    kbtest::buildRoad(rt, 200, 50, slope);
    auto bus = kbtest::buildCityBus(rt, {0, 0, 0});
    // Pitches the nose up to match the road before the first step, so the bus settles on the slope
    // instead of dropping onto it.
    bus.root->transform().setRotation(kb::eulerToQuat({-slope, 0, 0}));
    bus.controller->setGear(kb::Gear::Neutral);
    steps(100);
    kb::Vec3 parked = bus.root->transform().position();
    steps(500);
    EXPECT_LT(glm::length(bus.root->transform().position() - parked), 0.01f) << "held for 10 s";
    EXPECT_TRUE(bus.controller->neutralGear());

    bus.controller->setGear(kb::Gear::Drive);
    steps(250);
    // Drive with no pedal must let go: 5 s of free rolling on 5 degrees would cover about 10 m, so
    // 2 is a cautious bound.
    EXPECT_LT(bus.root->transform().position().z, parked.z - 2) << "the slope is real";
}

}  // namespace
