// Waypoints along the right-hand lane of a route.

#include <cmath>

#include <gtest/gtest.h>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/world/CityMap.h"
#include "content/world/RoadLayout.h"
#include "tests/content/world/CityFixtures.h"

using content::CityMap;
using content::ContentError;

namespace {

constexpr float kLane = 2.5f;

class LaneWaypoints : public ::testing::Test {
protected:
    citytest::TempFile file{"city.json"};
    CityMap city = content::loadCityMap(file.write(citytest::smallCity().dump()));

    /// Distance from p to the nearest kerb, negative off the road (on a pavement or a block).
    float fromKerb(kb::Vec3 p) const {
        content::RoadLayout layout(city);
        content::Plan q = content::toPlan(p);
        float best = 1e9f;
        bool onRoad = true;
        for (const auto& face : layout.faces()) {
            auto kerb = layout.outline(face, 0).points;
            for (size_t i = 0; i < kerb.size(); ++i)
                best = std::min(best, content::distanceToSegment(q, kerb[i], kerb[(i + 1) % kerb.size()]));
            // Inside a block's kerb is off the road; outside the outskirts' kerb too.
            if (content::insideOutline(kerb, q) != face.outer) onRoad = false;
        }
        return onRoad ? best : -best;
    }
};

TEST_F(LaneWaypoints, StraightRouteKeepsToTheRightHandLane) {
    auto pts = content::laneWaypoints(city, {"west", "mid", "east"}, kLane);
    ASSERT_GE(pts.size(), 3u);
    EXPECT_NEAR(pts.front().x, -150, 1e-3f);
    EXPECT_NEAR(pts.back().x, 150, 1e-3f);
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].z, -kLane, 1e-3f);  // driving east, the right hand is -z
        EXPECT_EQ(pts[i].y, 0.f);
        if (i > 0) {
            EXPECT_GT(pts[i].x, pts[i - 1].x);
            EXPECT_LE(glm::length(pts[i] - pts[i - 1]), 5.01f);
        }
    }
    // The other way round it keeps to the other side.
    auto back = content::laneWaypoints(city, {"east", "mid"}, kLane);
    for (const auto& p : back) EXPECT_NEAR(p.z, kLane, 1e-3f);
}

TEST_F(LaneWaypoints, TurnsAndBendsAreRoundedWideEnoughForABus) {
    struct Route {
        std::vector<std::string> nodes;
        float turnDegrees;  // total heading change, left positive
    };
    const Route routes[] = {
        {{"west", "mid", "bend", "far"}, 90 - 56.31f},  // left at the T, then right round the bend
        {{"far", "bend", "mid", "east"}, 56.31f + 90},  // left round the bend, left again at the T
        {{"bend", "mid", "west"}, -90},                 // right at the T
        {{"east", "mid", "west"}, 0},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nodes.front() + " to " + r.nodes.back());
        auto pts = content::laneWaypoints(city, r.nodes, kLane);
        float turned = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            // On the road, with room for half a bus and more to either kerb...
            EXPECT_GE(fromKerb(pts[i]), 2.f) << "at point " << i;
            EXPECT_LE(glm::length(pts[i] - pts[i - 1]), 5.01f);
            // ...and never turning tighter than a 12 m radius.
            if (i + 1 < pts.size()) {
                kb::Vec3 a = pts[i] - pts[i - 1], b = pts[i + 1] - pts[i];
                float turn = std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b));  // left positive in plan
                turned -= turn;
                float step = 0.5f * (glm::length(a) + glm::length(b));
                EXPECT_LE(std::fabs(turn), step / 12.f + 1e-4f) << "at point " << i;
            }
        }
        EXPECT_NEAR(turned * 180 / 3.14159265f, r.turnDegrees, 0.5f);
    }
}

TEST_F(LaneWaypoints, BadRoutesAreRefused) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"west", "east"}, "route: no segment joins \"west\" and \"east\""},
        {{"west", "mid", "nowhere"}, "route: unknown node \"nowhere\""},
        {{"mid", "east", "mid"}, "route: turns back at node \"east\""},
        {{"mid"}, "route: needs at least two nodes"},
    };
    for (const auto& [route, message] : cases) {
        try {
            content::laneWaypoints(city, route, kLane);
            ADD_FAILURE() << "accepted, expected " << message;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(ShippedCityLanes, EveryStopLiesBesideTheLaneLeadingToIt) {
    CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    for (const auto& stop : city.stops) {
        auto pts = content::laneWaypoints(city, {stop.segmentFrom, stop.segmentTo}, kLane);
        float nearest = 1e9f;
        for (const auto& p : pts) nearest = std::min(nearest, glm::length(p - stop.bayCentre));
        EXPECT_LT(nearest, 1.5f) << stop.name;
    }
}

}  // namespace
