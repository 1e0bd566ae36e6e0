// Walking agents on a mesh: arriving within the stopping distance facing the
// way; moving destinations; stop, rotation off, disabled; a goal the mesh
// cannot reach is no path (logged, the agent stands); agents pass each other
// without overlapping; a carve makes walkers go round; the same run twice
// gives the same positions bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "tests/platform/navigation/NavTestKit.h"
#include "tests/support/RuntimeFixture.h"

namespace {

/// Distance on the ground plane (the mesh lies up to a voxel above the floor).
float flat(const kb::Vec3& a, const kb::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Walkers : public kbtest::RuntimeFixture {
protected:
    /// A 40 x 40 m square of pavement, and a 4 m island 10 m east of it.
    void square() {
        kb::NavGeometry g;
        kbtest::floorQuad(g, -20, -20, 20, 20);
        kbtest::floorQuad(g, 30, -2, 34, 2);
        kbtest::walkOn(rt, g);
    }
    kb::NavAgent& walker(const kb::Vec3& at, float speed = 2.f, const char* name = "Walker") {
        auto& o = rt.createObject(name);
        o.transform().setPosition(at);
        auto& a = o.addComponent<kb::NavAgent>();
        a.speed = speed;
        return a;
    }
};

TEST_F(Walkers, ArriveWithinTheirStoppingDistanceFacingTheWayTheyWalked) {
    square();
    auto& a = walker({0, 0, 0});
    a.stoppingDistance = 0.5f;
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    a.setDestination({6, 0, 8});  // 10 m away
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), 10.f, 0.05f);

    seconds(2.5);
    EXPECT_NEAR(a.remainingDistance(), 5.25f, 0.05f) << "2 m/s for 2.5 s, less a quarter metre speeding up";
    seconds(3);
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
    EXPECT_GT(a.remainingDistance(), a.stoppingDistance - 0.1f) << "stopped, not walked on to the point";
    EXPECT_TRUE(a.hasPath());
    kb::Vec3 f = a.transform().forward();
    EXPECT_NEAR(f.x, 0.6f, 0.02f);
    EXPECT_NEAR(f.z, 0.8f, 0.02f);
    kb::Vec3 arrived = a.transform().position();
    seconds(1);
    EXPECT_LT(flat(a.transform().position(), arrived), 0.01f);
}

TEST_F(Walkers, RemainingDistanceAnswersForTheLatestPlanAndPlace) {
    // The distance is kept between steps: every new plan, reset, move by
    // someone else or carve must answer afresh, at once.
    square();
    auto& a = walker({0, 0, 0});
    a.setDestination({10, 0, 0});
    EXPECT_NEAR(a.remainingDistance(), 10.f, 0.05f);
    a.setDestination({0, 0, 4});
    EXPECT_NEAR(a.remainingDistance(), 4.f, 0.05f) << "a new goal in the same frame";
    a.resetPath();
    EXPECT_EQ(a.remainingDistance(), 0.f);
    a.setDestination({-8, 0, 0});
    EXPECT_NEAR(a.remainingDistance(), 8.f, 0.05f);
    seconds(0.5);
    EXPECT_LT(a.remainingDistance(), 7.8f);
    a.transform().setPosition({-2, 0, 0});  // carried off by someone else
    seconds(0.1);
    EXPECT_NEAR(a.remainingDistance(), 6.f, 0.1f);
    // A box across its way: the path goes round, so it is longer.
    auto& wall = rt.createObject("Wall");
    wall.transform().setPosition({-5, 0, 0});
    auto& box = wall.addComponent<kb::NavObstacle>();
    box.size = {1, 2, 6};
    const float straight = a.remainingDistance();
    box.place();
    EXPECT_GT(a.remainingDistance(), straight + 0.5f);
}

TEST_F(Walkers, FollowADestinationSetEveryFrame) {
    square();
    auto& a = walker({0, 0, 0}, 3.f);
    auto& target = rt.createObject("Seat");
    for (int i = 0; i < 600; ++i) {
        target.transform().setPosition({5.f + i * 0.01f, 0, 10.f});  // drifts along at 0.6 m/s
        a.setDestination(target.transform().position());
        frames(1);
    }
    EXPECT_LT(flat(a.transform().position(), target.transform().position()), 0.2f) << "caught up and keeps up";
}

TEST_F(Walkers, StopRotationOffAndDisabledHoldWhatTheyShould) {
    square();
    auto& stopped = walker({0, 0, 0});
    auto& straight = walker({-10, 0, 5});
    auto& off = walker({-10, 0, -5});
    for (auto* a : {&stopped, &straight, &off}) a->setDestination(a->transform().position() + kb::Vec3(5, 0, 0));
    stopped.stop();
    straight.updateRotation = false;
    off.setEnabled(false);
    seconds(1);
    EXPECT_LT(flat(stopped.transform().position(), kb::Vec3(0, 0, 0)), 1e-3f);
    EXPECT_TRUE(stopped.isStopped());
    EXPECT_NEAR(straight.transform().position().x, -8.25f, 0.05f);
    EXPECT_EQ(straight.transform().rotation(), kb::identityQuat()) << "walks sideways without turning";
    EXPECT_LT(flat(off.transform().position(), kb::Vec3(-10, 0, -5)), 1e-6f);
    stopped.resume();
    seconds(1);
    EXPECT_NEAR(stopped.transform().position().x, 1.75f, 0.05f);
    off.setEnabled(true);  // its destination was kept: it sets off now
    seconds(1);
    EXPECT_NEAR(off.transform().position().x, -8.25f, 0.05f);
}

TEST_F(Walkers, AnUnreachableGoalIsNoPathLoggedOnceAndTheWalkerStands) {
    square();
    auto& a = walker({10, 0, 0});
    kb::LogCapture capture;
    for (int i = 0; i < 30; ++i) {
        a.setDestination({32, 0, 0});  // the island: Detour would walk to the square's edge
        frames(1);
    }
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), kb::NavPathStatus::Partial);
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_LT(flat(a.transform().position(), kb::Vec3(10, 0, 0)), 1e-3f) << "never heads for the edge";
    int lines = 0;
    for (const auto& line : capture.lines())
        if (line.text.find("no path to (32.00, 0.00, 0.00)") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << "one line per goal, not one a frame";

    auto& b = walker({0, 0, 50});  // beyond the mesh
    b.setDestination({0, 0, 0});
    EXPECT_FALSE(b.isOnMesh());
    EXPECT_FALSE(b.hasPath());
    EXPECT_TRUE(capture.contains("stands off the walking mesh", kb::LogLevel::Warning));
    EXPECT_TRUE(capture.contains("no walkable ground near the start", kb::LogLevel::Warning));

    b.setDestination({NAN, 0, 0});
    EXPECT_TRUE(capture.contains("not a number", kb::LogLevel::Warning));
    EXPECT_EQ(b.destination(), kb::Vec3(0, 0, 0));
}

TEST_F(Walkers, PassEachOtherWithoutOverlapping) {
    square();
    // Two files of three walk head on down the same line.
    std::vector<kb::NavAgent*> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(&walker({-12.f - i * 1.5f, 0, 0}, 1.4f));
        all.back()->setDestination({12.f + i * 1.5f, 0, 0});
        all.push_back(&walker({12.f + i * 1.5f, 0, 0}, 1.4f));
        all.back()->setDestination({-12.f - i * 1.5f, 0, 0});
    }
    float closest = 1e9f;
    for (int f = 0; f < 60 * 30; ++f) {
        frames(1);
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const kb::Vec3 d = all[i]->transform().position() - all[j]->transform().position();
                closest = std::min(closest, std::hypot(d.x, d.z));
            }
    }
    EXPECT_GT(closest, 0.45f) << "two walkers of radius 0.3 walked through each other";
    for (auto* a : all) EXPECT_LT(a->remainingDistance(), 0.1f) << a->gameObject().name() << " did not get there";
}

TEST_F(Walkers, GoRoundAnObstaclePlacedInTheirWayAndStraightOnceItLifts) {
    square();
    auto& box = rt.createObject("Box");
    box.transform().setPosition({0, 0, 0});
    auto& obstacle = box.addComponent<kb::NavObstacle>();
    obstacle.size = {4, 2, 4};
    obstacle.centre = {0, 1, 0};
    obstacle.place();
    ASSERT_TRUE(obstacle.placed());

    auto& a = walker({-8, 0, 0});
    a.setDestination({8, 0, 0});
    ASSERT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 16.5f) << "the way goes round";
    for (int f = 0; f < 60 * 12; ++f) {
        frames(1);
        const kb::Vec3 p = a.transform().position();
        ASSERT_FALSE(std::abs(p.x) < 2.f && std::abs(p.z) < 2.f) << "walked into the box at frame " << f;
    }
    EXPECT_LT(a.remainingDistance(), 0.05f);

    box.transform().setPosition({0, 0, 1});  // the box moves off: its cut lifts
    frames(2);
    EXPECT_FALSE(obstacle.placed());
    a.setDestination({-8, 0, 0});
    EXPECT_NEAR(a.remainingDistance(), 16.f, 0.1f) << "straight back over where the box stood";
}

TEST_F(Walkers, TwoMakingForTheSameDoorFromEitherSideBothGetIn) {
    square();
    // A 2 x 10 m room whose only way in is a doorway in the middle of its east wall.
    auto& room = rt.createObject("Room");
    auto& obstacle = room.addComponent<kb::NavObstacle>();
    obstacle.centre = {0, 1, 0};
    obstacle.size = {2, 2, 10};
    obstacle.hasFloor = true;
    obstacle.floorHeight = 0.4f;
    obstacle.doorways.push_back({{2.2f, 0, 0}, {0, 0.4f, 0}});
    obstacle.place();
    // One comes up along the wall from the south, one from the north.
    auto& south = walker({2.5f, 0, -6}, 1.4f, "South");
    auto& north = walker({2.5f, 0, 6}, 1.4f, "North");
    south.setDestination({0, 0.4f, 2});
    north.setDestination({0, 0.4f, -2});
    ASSERT_TRUE(south.hasPath());
    ASSERT_TRUE(north.hasPath());
    seconds(20);
    EXPECT_LT(south.remainingDistance(), 0.05f);
    EXPECT_LT(north.remainingDistance(), 0.05f);
    EXPECT_LT(std::abs(south.transform().position().x), 1.f) << "inside the room";
    EXPECT_LT(std::abs(north.transform().position().x), 1.f) << "inside the room";
}

/// Positions of six walkers crossing a square, every frame, as raw bits.
std::vector<float> crowdRun() {
    kb::Runtime rt;
    kb::NavGeometry g;
    kbtest::floorQuad(g, -20, -20, 20, 20);
    kbtest::walkOn(rt, g);
    std::vector<kb::NavAgent*> all;
    for (int i = 0; i < 6; ++i) {
        auto& o = rt.createObject("W");
        o.transform().setPosition({-10.f + i * 4.f, 0, -10.f});
        auto& a = o.addComponent<kb::NavAgent>();
        a.speed = 1.4f;
        all.push_back(&a);
        a.setDestination({10.f - i * 4.f, 0, 10.f});
    }
    std::vector<float> out;
    for (int f = 0; f < 900; ++f) {
        rt.advanceFrame(1.0 / 60);
        for (auto* a : all) {
            const kb::Vec3 p = a->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
    }
    return out;
}

TEST(WalkersDeterminism, TheSameRunWalksTheSameWayBitForBit) {
    const std::vector<float> first = crowdRun(), second = crowdRun();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_NE(first.front(), first.back()) << "they walked";
}

}  // namespace
