#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autoplay/RouteFollower.h"

namespace {

using autoplay::BusState;
using autoplay::DriveInputs;
using autoplay::Path;
using autoplay::RouteFollower;

// A straight run north, a right-hand corner of the given radius, a run east.
std::vector<kb::Vec3> cornerRoute(float radius) {
    std::vector<kb::Vec3> pts;
    for (float z = 0; z <= 60; z += 5) pts.push_back({0, 0, z});
    kb::Vec3 centre{radius, 0, 60};
    for (int a = 5; a <= 90; a += 5) {
        float t = a * kb::kDegToRad;
        pts.push_back(centre + kb::Vec3{-radius * std::cos(t), 0, radius * std::sin(t)});
    }
    for (float x = radius + 5; x <= radius + 60; x += 5) pts.push_back({x, 0, 60 + radius});
    return pts;
}

// A kinematic bicycle of the bus's proportions: rear axle point, heading,
// speed; road wheels turn at a limited rate like the real controller's.
struct Bicycle {
    BusState s;
    float wheelAngle = 0;  // degrees
    static constexpr float kWheelbase = 6.f, kMaxSteer = 38.f, kSteerRate = 80.f;

    void step(const DriveInputs& in, float dt) {
        float want = in.steer * kMaxSteer;
        wheelAngle += std::clamp(want - wheelAngle, -kSteerRate * dt, kSteerRate * dt);
        float accel = in.throttle * 1.8f - in.brake * 6.f - 0.1f;
        s.speed = std::max(0.f, s.speed + accel * dt);
        s.heading += s.speed / kWheelbase * std::tan(wheelAngle * kb::kDegToRad) * dt * kb::kRadToDeg;
        s.position += autoplay::directionOf(s.heading) * s.speed * dt;
    }
};

TEST(RouteFollower, HoldsTheLaneRoundACornerAndStopsOnTheEnd) {
    Path path(cornerRoute(17.5f));
    RouteFollower driver(path, {.wheelbase = 6.f, .maxSteerDegrees = 38.f});
    Bicycle bus;
    float worstOffset = 0, topSpeed = 0, cornerSpeed = 1e9f;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        DriveInputs in = driver.update(bus.s);
        bus.step(in, 1.f / 60.f);
        float s = path.project(bus.s.position);
        if (s > 5) worstOffset = std::max(worstOffset, std::fabs(path.lateralOffset(bus.s.position, s)));
        topSpeed = std::max(topSpeed, bus.s.speed);
        if (s > 65 && s < 80) cornerSpeed = std::min(cornerSpeed, bus.s.speed);
        if (driver.remaining() < 0.5f && bus.s.speed == 0.f) break;
    }
    EXPECT_LT(worstOffset, 0.6f) << "the bus left its lane";
    EXPECT_GT(topSpeed, 8.f) << "never got going on the straights";
    EXPECT_LT(cornerSpeed, 7.f) << "took the corner at straight-line speed";
    kb::Vec3 end = path.points().back();
    EXPECT_LT(kb::distance(bus.s.position, end), 0.4f) << "stopped off the end of the route";
    EXPECT_FLOAT_EQ(bus.s.speed, 0.f);
    EXPECT_NEAR(bus.s.heading, 90.f, 3.f);
}

TEST(RouteFollower, SteersTowardTheSideThePathLies) {
    // Signs: the path to the right of the bus needs positive steering.
    Path path({{0, 0, 0}, {0, 0, 100}});
    const struct {
        float x;
        float sign;
    } cases[] = {{-2.f, 1.f}, {2.f, -1.f}};
    for (const auto& c : cases) {
        RouteFollower driver(path);
        DriveInputs in = driver.update({{c.x, 0, 10}, 0.f, 5.f});
        EXPECT_GT(in.steer * c.sign, 0.05f) << "bus at x = " << c.x;
    }
}

TEST(PathGeometry, ProjectsLateralOffsetAndInterpolates) {
    Path path({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    EXPECT_FLOAT_EQ(path.length(), 20.f);
    EXPECT_NEAR(path.project({1, 0, 4}), 4.f, 1e-4);
    EXPECT_NEAR(path.lateralOffset({1, 0, 4}, 4.f), 1.f, 1e-4);  // east of a northward path is its right
    EXPECT_NEAR(path.pointAt(15).x, 5.f, 1e-4);
    // Progress never runs backward: searched from 12 on, the nearest point is at 12.
    EXPECT_NEAR(path.project({0, 0, 1}, 12.f), 12.f, 1e-4);
}

// The plan measures each bend between two pieces of the path once for the
// samples that share them; it must give exactly the speeds that measuring
// every sample with turnBetween gives (the driver's runs are pinned to the bit).
TEST(RouteFollower, PlannedSpeedIsTheSampleBySamplePlanToTheBit) {
    const RouteFollower follower(Path(cornerRoute(12.f)));
    const Path& path = follower.path();
    const autoplay::DriverTuning t;
    for (float s = -3.f; s <= path.length() + 3.f; s += 0.37f) {
        float v = t.cruiseSpeed;
        for (float k = 0; k <= 50.f; k += 2.f) {
            const float turn = path.turnBetween(s + k, 8.f);
            if (turn < 1e-3f) continue;
            const float bend = std::sqrt(t.lateralAccel / (turn / 8.f));
            v = std::min(v, std::sqrt(bend * bend + 2.f * t.brakingDecel * k));
        }
        const float r = std::max(0.f, path.length() - s - 0.2f);
        v = std::min(v, std::sqrt(2.f * t.brakingDecel * r));
        if (r < 5.f) v = std::min(v, std::max(0.35f, t.creepSpeed * r / 5.f));
        ASSERT_EQ(follower.plannedSpeed(s), v) << "at " << s << " m";
    }
}

}  // namespace
