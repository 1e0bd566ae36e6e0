// Loading city.json: the shipped city and what a malformed file reports.

#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <set>

#include <gtest/gtest.h>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/world/CityMap.h"
#include "content/world/RoadLayout.h"
#include "tests/content/world/CityFixtures.h"

using content::CityMap;
using content::ContentError;
using nlohmann::json;

namespace {

// Calls the loader on each use and returns the map by value, so a test can hold two separately
// loaded cities and compare them.
CityMap shippedCity() { return content::loadCityMap(content::dataDir() / "city.json"); }

float kPi = 3.14159265f;

TEST(ShippedCity, LoadsWithStopsJunctionsAndBendsForTheLevels) {
    CityMap city = shippedCity();
    EXPECT_GE(city.stops.size(), 8u);

    // arms() is indexed like city.nodes: entry n holds the roads that leave node n.
    content::RoadLayout layout(city);
    int tees = 0, crosses = 0, bends = 0;
    for (size_t n = 0; n < city.nodes.size(); ++n) {
        const auto& arms = layout.arms()[n];
        if (arms.size() == 3) ++tees;
        if (arms.size() == 4) ++crosses;
        // Arm directions point away from the node, so a road running straight through gives a dot
        // product of -1. Above -0.99 the road turns by more than about 8 degrees and counts as a
        // bend. The small city's "bend" has arms (0, -1) and about (0.83, 0.55) in x and z, a
        // product of -0.55.
        if (arms.size() == 2 && glm::dot(arms[0].dir, arms[1].dir) > -0.99f) ++bends;
    }
    EXPECT_GE(tees, 2);
    EXPECT_GE(crosses, 2);
    EXPECT_GE(bends, 3);

    // Every stop knows its segment, in its direction of travel, and a waiting point
    // on the pavement.
    for (const auto& s : city.stops) {
        SCOPED_TRACE(s.name);
        // Fatal on failure, because the next line dereferences both of the stop's nodes.
        // segmentBetween ignores the order of the names, so the direction of travel has to come
        // from segmentFrom and segmentTo themselves.
        ASSERT_NE(city.segmentBetween(s.segmentFrom, s.segmentTo), nullptr);
        kb::Vec3 travel = glm::normalize(city.node(s.segmentTo)->position - city.node(s.segmentFrom)->position);
        // Heading is in degrees from +z toward +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0), which
        // is east.
        kb::Vec3 facing{std::sin(s.heading * kPi / 180), 0, std::cos(s.heading * kPi / 180)};
        // A product of 0.98 allows about 11 degrees between the stop's heading and its road.
        EXPECT_GT(glm::dot(travel, facing), 0.98f);
        EXPECT_FLOAT_EQ(s.waitingPoint.y, city.kerbHeight);
    }

    // The first level needs a short straight run: two stops one after the other in
    // the same lane of one segment, 150 to 250 m apart.
    bool shortRun = false;
    for (const auto& a : city.stops)
        for (const auto& b : city.stops) {
            float gap = glm::length(b.bayCentre - a.bayCentre);
            // Equal from and to names mean the same segment and the same side of it, since the
            // opposite lane has the two names swapped.
            if (&a != &b && a.segmentFrom == b.segmentFrom && a.segmentTo == b.segmentTo && gap >= 150 && gap <= 250)
                shortRun = true;
        }
    EXPECT_TRUE(shortRun);
}

// Floods outward from the first node. Roads are entered in both directions, so reaching every
// segment from one node proves that each can be reached from any other.
TEST(ShippedCity, EverySegmentIsReachableFromEveryOther) {
    CityMap city = shippedCity();
    std::map<std::string, std::vector<std::string>> next;
    // The comma joins both insertions into the single statement that forms the loop's body; a
    // semicolon there would leave the second one outside the loop, where s does not exist.
    for (const auto& s : city.segments) next[s.from].push_back(s.to), next[s.to].push_back(s.from);
    std::set<std::string> reached{city.nodes.front().name};
    std::queue<std::string> open;
    open.push(city.nodes.front().name);
    while (!open.empty()) {
        // The neighbour list is looked up once, before the loop starts, so names pushed onto the
        // back of the queue do not disturb it. A name is queued only when it is new to reached,
        // which ends the search on a network with loops.
        for (const auto& m : next[open.front()])
            if (reached.insert(m).second) open.push(m);
        open.pop();
    }
    for (const auto& s : city.segments) {
        EXPECT_TRUE(reached.count(s.from) && reached.count(s.to)) << s.from << " - " << s.to;
    }
}

TEST(ShippedCity, BuildingsAndTreesStandClearOfRoadsAndPavementsAndEachOther) {
    CityMap city = shippedCity();
    ASSERT_GT(city.buildings.size(), 50u);
    ASSERT_GT(city.trees.size(), 50u);
    // Distance from p to the outer edge of the nearest pavement, negative on a pavement or road.
    // Each segment counts as a straight line between its nodes, less half its width and the
    // pavement: 12 m from the centre line of a 10 m road with 4 m pavements leaves 12 - 5 - 4 = 3
    // m.
    auto clearance = [&](kb::Vec3 p) {
        float best = 1e9f;
        for (const auto& s : city.segments) {
            float d = content::distanceToSegment(content::toPlan(p), content::toPlan(city.node(s.from)->position),
                                                 content::toPlan(city.node(s.to)->position));
            best = std::min(best, d - s.width * 0.5f - city.pavementWidth);
        }
        return best;
    };
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const auto& b = city.buildings[i];
        // Corners are offset in the building's own axes and then turned by its yaw, so a rotated
        // building is tested where its corners really stand. The signs of u and v pick the four
        // corners; a 10 by 8 m footprint has them at 5 and 4 m from the centre.
        kb::Quat turn = kb::eulerToQuat({0, b.yaw, 0});
        for (float u : {-0.5f, 0.5f})
            for (float v : {-0.5f, 0.5f})
                EXPECT_GT(clearance(b.centre + turn * kb::Vec3(u * b.size.x, 0, v * b.size.z)), 0.5f) << "building " << i;
        // No two buildings share ground: centres further apart than their inner circles.
        for (size_t j = 0; j < i; ++j) {
            const auto& o = city.buildings[j];
            float gap = glm::length(content::toPlan(b.centre) - content::toPlan(o.centre));
            // An inner circle's radius is half the shorter side: footprints of 10 by 20 m and 12
            // by 8 m need their centres more than 5 + 4 = 9 m apart. Starting j below i visits
            // each pair once.
            EXPECT_GT(gap, 0.5f * (std::min(b.size.x, b.size.z) + std::min(o.size.x, o.size.z))) << i << " " << j;
        }
    }
    for (const auto& t : city.trees) EXPECT_GT(clearance(t.position), 0.5f);

    // The same file lays out the same city.
    CityMap again = shippedCity();
    // Fatal on failure, so the last buildings are compared only when both lists have the same
    // length. Their centres must match exactly, with no tolerance.
    ASSERT_EQ(again.buildings.size(), city.buildings.size());
    EXPECT_EQ(again.buildings.back().centre, city.buildings.back().centre);
    EXPECT_EQ(again.trees.size(), city.trees.size());
}

TEST(SmallCity, StopLearnsItsSegmentAndWaitingPoint) {
    citytest::TempFile file("city.json");
    // The fixture gives the stop only a name, a bay centre and a heading. Its segment and waiting
    // point, checked below, are worked out during loading.
    CityMap city = content::loadCityMap(file.write(citytest::smallCity().dump()));
    const auto* stop = city.stop("Mid Stop");
    ASSERT_NE(stop, nullptr);
    // Heading 90 is eastbound, so the order must be mid to east although the file's segment could
    // be driven either way.
    EXPECT_EQ(stop->segmentFrom, "mid");
    EXPECT_EQ(stop->segmentTo, "east");
    // Eastbound, the pavement is on the -z side: kerb at z = -5, waiting 1.8 m behind it.
    EXPECT_NEAR(stop->waitingPoint.z, -6.8f, 1e-3f);
    EXPECT_NEAR(stop->waitingPoint.x, 75.f, 1e-3f);
    // The order of the names does not matter: both calls must return the very same segment object.
    EXPECT_EQ(city.segmentBetween("east", "mid"), city.segmentBetween("mid", "east"));
    // West and east are linked through mid, but no single segment joins them.
    EXPECT_EQ(city.segmentBetween("west", "east"), nullptr);
}

// ---------------------------------------------------------------------------
// Malformed cities: each names the file and the place.

struct BadCity {
    // Describes the case in a failure and also becomes the test's name, so no two cases may share
    // it.
    const char* what;
    std::function<void(json&)> spoil;  // applied to the small city; the text then written
    // A part of the expected error text, without the leading file path, which differs on every
    // run.
    const char* message;
};

// Starts from a newly parsed city each time, so one case's damage cannot carry over into the next.
std::string spoiledText(const BadCity& c) {
    json j = citytest::smallCity();
    c.spoil(j);
    return j.dump();
}

class MalformedCity : public ::testing::TestWithParam<BadCity> {};

TEST_P(MalformedCity, IsRejectedWithFileAndPlace) {
    citytest::TempFile file("city.json");
    const auto& path = file.write(spoiledText(GetParam()));
    try {
        // Only a ContentError is caught below. An exception of another type leaves the test body,
        // and GoogleTest reports that as a failure.
        content::loadCityMap(path);
        FAIL() << "accepted: " << GetParam().what;
    } catch (const ContentError& e) {
        std::string msg = e.what();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the path.
        EXPECT_EQ(msg.rfind(path.string() + ": ", 0), 0u) << msg;
        EXPECT_NE(msg.find(GetParam().message), std::string::npos) << msg;
    }
}

// A braced list of pairs that each start with a string becomes a JSON object, while the three
// plain numbers become an array.
json node(const char* name, float x, float z) { return {{"name", name}, {"position", {x, 0, z}}}; }
json segment(const char* from, const char* to) { return {{"from", from}, {"to", to}}; }

// Indices in the messages follow from the small city's five nodes, four segments and one stop, so
// reordering that fixture changes them. Some cases also fix which error comes first: renaming
// "bend" to "west" leaves two segments naming an unknown node, yet the duplicate must be reported,
// and moving "east" to x = 15 strands the stop at x = 75, yet the short segment must be.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedCity,
    ::testing::Values(
        BadCity{"unknown node in a segment", [](json& j) { j["segments"][1]["to"] = "nowhere"; },
                "segments[1].to: unknown node \"nowhere\""},
        BadCity{"unknown node as a start", [](json& j) { j["segments"][0]["from"] = "wset"; },
                "segments[0].from: unknown node \"wset\""},
        BadCity{"duplicate node", [](json& j) { j["nodes"][3]["name"] = "west"; },
                "nodes[3].name: duplicate node name \"west\" (first at nodes[0])"},
        BadCity{"duplicate stop", [](json& j) { j["stops"].push_back(j["stops"][0]); },
                "stops[1].name: duplicate stop name \"Mid Stop\""},
        BadCity{"second segment on one pair", [](json& j) { j["segments"].push_back(segment("east", "mid")); },
                "segments[4]: a second segment between \"east\" and \"mid\""},
        BadCity{"missing position", [](json& j) { j["nodes"][2].erase("position"); },
                "nodes[2].position: missing"},
        BadCity{"missing stop heading", [](json& j) { j["stops"][0].erase("heading"); },
                "stops[0].heading: missing"},
        BadCity{"missing segment list", [](json& j) { j.erase("segments"); },
                "segments: missing"},
        BadCity{"text for a number", [](json& j) { j["segments"][0]["width"] = "wide"; },
                "segments[0].width: expected a number"},
        BadCity{"two numbers for a position", [](json& j) { j["nodes"][0]["position"] = {1, 2}; },
                "nodes[0].position: expected [x, y, z]"},
        BadCity{"stop in the middle of a block", [](json& j) { j["stops"][0]["bayCentre"] = {75, 0, 40}; },
                "stops[0] \"Mid Stop\": not beside any segment"},
        BadCity{"stop facing against the traffic", [](json& j) { j["stops"][0]["heading"] = 270; },
                "stops[0] \"Mid Stop\": not beside any segment"},
        BadCity{"stop in the corner of the junction", [](json& j) { j["stops"][0]["bayCentre"] = {8, 0, -3.2}; },
                "stops[0] \"Mid Stop\": not beside any segment"},
        BadCity{"stop above the road", [](json& j) { j["stops"][0]["bayCentre"] = {75, 1, -3.2}; },
                "stops[0].bayCentre: must lie on the road surface"},
        BadCity{"unconnected road",
                [](json& j) {
                    // The two new nodes take indices 5 and 6. Joining them to each other gives
                    // both a segment, so what remains wrong is that no road links them to the
                    // first node, "west".
                    j["nodes"].push_back(node("island", -150, 250));
                    j["nodes"].push_back(node("isle", -150, 320));
                    j["segments"].push_back(segment("island", "isle"));
                },
                "nodes[5] \"island\": no road leads there from \"west\""},
        BadCity{"lonely node", [](json& j) { j["nodes"].push_back(node("lonely", -150, 250)); },
                "nodes[5] \"lonely\": joined to no segment"},
        BadCity{"crossing roads",
                [](json& j) {
                    // The road from (75, -80) to "bend" at (0, 150) meets z = 0 near x = 49,
                    // inside the stretch from mid at 0 to east at 150.
                    j["nodes"].push_back(node("cut", 75, -80));
                    j["segments"].push_back(segment("cut", "bend"));
                },
                "segments[1] (\"mid\" to \"east\") and segments[4] (\"cut\" to \"bend\"): cross"},
        BadCity{"bend too sharp for a bus", [](json& j) { j["nodes"][3]["radius"] = 9; },
                "node \"bend\": bend radius 9.0 m is sharper than a bus can take"},
        BadCity{"segment too short for its corners", [](json& j) { j["nodes"][2]["position"] = {15, 0, 0}; },
                "segments[1] (\"mid\" to \"east\"): too short for the corners at its ends"},
        BadCity{"node off the road surface", [](json& j) { j["nodes"][4]["position"] = {150, 2, 250}; },
                "nodes[4].position: must lie on the road surface (y = 0)"},
        BadCity{"node outside the extent", [](json& j) { j["extent"]["max"] = {160, 350}; },
                "nodes[2] \"east\": too close to the edge of the city's extent"},
        BadCity{"bad colour", [](json& j) { j["dressing"] = {{"palette", {"#12345"}}}; },
                "dressing.palette[0]: expected a colour written \"#rrggbb\""},
        BadCity{"park outside every block", [](json& j) { j["dressing"] = {{"parks", {{0, -60}}}}; },
                "dressing.parks[0]: not inside any block"},
        BadCity{"building on the road",
                [](json& j) { j["buildings"] = {{{"centre", {75, 0, 0}}, {"size", {10, 10, 10}}}}; },
                "buildings[0]: stands on the road or pavement of segments[1]"}),
    [](const ::testing::TestParamInfo<BadCity>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, so "missing position"
        // becomes "missing_position". The cast matters because isalnum is undefined for negative
        // char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(MalformedCityText, UnreadableFilesAndNumbersTooLargeAreRejected) {
    citytest::TempFile file("city.json");
    struct Case {
        std::string text;
        const char* message;
    };
    std::string good = citytest::smallCity().dump();
    std::string huge = good;
    // The number is swapped in the text because a parsed value could not hold it: 1e999 exceeds a
    // double. Keys are dumped in alphabetical order, and the extent before the nodes holds no
    // "-150", so the first match is the x of nodes[0].
    huge.replace(huge.find("-150"), 4, "-1e999");
    const Case cases[] = {
        {"{ \"nodes\": [", "not valid JSON"},
        {"[1, 2]", "top level: expected an object"},
        {huge, "nodes[0].position[0]: number too large: -1e999"},
    };
    for (const Case& c : cases) {
        try {
            // Each write replaces the previous text, so one temporary file serves all the cases.
            content::loadCityMap(file.write(c.text));
            ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
        } catch (const ContentError& e) {
            std::string msg = e.what();
            EXPECT_EQ(msg.rfind(file.path().string() + ": ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
        }
    }
    try {
        // The folder exists, but nothing has written this name into it.
        content::loadCityMap(file.path().parent_path() / "missing.json");
        ADD_FAILURE() << "a missing file loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.json: cannot be read: no such file"), std::string::npos) << e.what();
    }
}

// JSON has no way to write NaN or infinity, so these cities are altered in memory and given
// straight to validateCity. With no file involved the message carries no path, and the whole text
// is compared.
TEST(CityInCode, NonFiniteNumbersAreNamed) {
    citytest::TempFile file("city.json");
    CityMap city = content::loadCityMap(file.write(citytest::smallCity().dump()));
    CityMap badNode = city;
    badNode.nodes[1].position.x = std::nanf("");
    CityMap badStop = city;
    badStop.stops[0].heading = INFINITY;
    CityMap badWidth = city;
    badWidth.segments[2].width = std::nanf("");
    const std::pair<CityMap*, const char*> cases[] = {{&badNode, "nodes[1].position: not a finite number"},
                                                      {&badStop, "stops[0].heading: not a finite number"},
                                                      {&badWidth, "segments[2].width: not a finite number"}};
    for (auto [map, message] : cases) {
        try {
            content::validateCity(*map);
            ADD_FAILURE() << "accepted, expected " << message;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
