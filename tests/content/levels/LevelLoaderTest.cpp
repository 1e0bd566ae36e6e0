/*
 * Checks that level descriptions in JSON become level records with defaults filled in, and that
 * faulty ones are refused with a ContentError telling where the fault lies. The parser tests share
 * a small hand-made city and one valid level; a test alters its own copy, turns it into text and
 * hands both to the parser. The last tests read the real city and level files, city first because
 * levels are checked against its stops and roads. They then compare neighbouring levels by length,
 * load and time, and look for the stations and hazards the later ones must hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"

namespace {

using nlohmann::json;

// An L of two roads: A (0,0) north to B (0,200), then east to C (200,200).
// "North Stop" lies in the right-hand lane of A-B, "East Stop" in that of B-C.
content::CityMap smallCity() {
    content::CityMap city;
    city.nodes = {{"A", {0, 0, 0}}, {"B", {0, 0, 200}}, {"C", {200, 0, 200}}};
    city.segments = {{"A", "B", 8.f}, {"B", "C", 8.f}};
    // Heading 0 faces +z and 90 faces +x, matching travel from A to B and from B to C. The
    // right-hand side is the higher x going north (0 + 2.2) and the lower z going east (200 - 2.2
    // = 197.8). Driven the other way the stops are on the left, which the wrong-direction case
    // below relies on.
    city.stops = {{"North Stop", {2.2f, 0, 100}, 0.f, 16.f, 3.6f},
                  {"East Stop", {100, 0, 197.8f}, 90.f, 16.f, 3.6f},
                  {"Far Stop", {150, 0, 50}, 0.f, 16.f, 3.6f}};  // beside no road of the routes
    return city;
}

// Holds no fuel, stations, hazards, look or distance, so the defaults can be tested, and gives a
// tolerance for the drop but not for the pickup to cover both ways. It is built afresh on each
// call, so a test may spoil its copy freely.
json validLevel() {
    return {
        {"name", "First run"},
        {"start", {{"from", "A"}, {"to", "B"}, {"distance", 20}}},
        {"time", 7200},
        {"cashReward", 200},
        {"passengers", 3},
        {"pickup", {{"stop", "North Stop"}}},
        {"drop", {{"stop", "East Stop"}, {"tolerance", 0.6}}},
        {"route", {{"toPickup", {"A", "B"}}, {"toDrop", {"A", "B", "C"}}}},
    };
}

// The inner braces make a list of one, so messages and results refer to this level as index 0.
std::string fileWith(const json& level) { return json{{"levels", {level}}}.dump(); }

TEST(LevelLoader, ReadsAValidLevelWithItsDefaults) {
    auto levels = content::parseLevels(fileWith(validLevel()), smallCity());
    ASSERT_EQ(levels.size(), 1u);
    const auto& l = levels[0];
    EXPECT_EQ(l.name, "First run");
    EXPECT_FLOAT_EQ(l.time, 7200);
    EXPECT_EQ(l.cashReward, 200);
    EXPECT_EQ(l.passengers, 3);
    EXPECT_EQ(l.pickup.stop, "North Stop");
    EXPECT_FLOAT_EQ(l.pickup.tolerance, 0.8f);  // default
    EXPECT_FLOAT_EQ(l.drop.tolerance, 0.6f);
    // Start on the road form: 20 m up A-B in the right-hand lane (x = +2), facing +z.
    EXPECT_NEAR(l.startPosition.x, 2.f, 1e-4);
    EXPECT_NEAR(l.startPosition.z, 20.f, 1e-4);
    EXPECT_NEAR(l.startHeading, 0.f, 1e-4);
    // Distance from the route when not given: about 200 m + 400 m, so 1 km.
    EXPECT_EQ(l.distanceKm, 1);
    EXPECT_TRUE(l.stations.empty());
    EXPECT_TRUE(l.hazards.empty());
    EXPECT_EQ(l.look.timeOfDay, content::TimeOfDay::Noon);  // default look
    EXPECT_EQ(l.look.weather, content::Weather::Clear);
}

TEST(LevelLoader, ReadsEachLevelLook) {
    json level = validLevel();
    // Both values differ from the defaults, noon and clear, so a loader that ignored the fields
    // would fail here.
    level["timeOfDay"] = "night";
    level["weather"] = "fog";
    auto l = content::parseLevels(fileWith(level), smallCity()).at(0);
    EXPECT_EQ(l.look.timeOfDay, content::TimeOfDay::Night);
    EXPECT_EQ(l.look.weather, content::Weather::Fog);
}

TEST(LevelLoader, ReadsAnExplicitStartPoseStationsAndHazards) {
    json level = validLevel();
    // This replaces the whole start object, so the road form with from, to and distance is gone
    // and the pose has to come from position and heading alone.
    level["start"] = {{"position", {2, 0, 30}}, {"heading", 0}};
    // A given distance must win over the one worked out from the route, which would be 1 for this
    // level.
    level["distanceKm"] = 3;
    // json::array states outright that this is a list. Bare braces turn into an object whenever
    // all their elements look like a name with a value.
    level["stations"] = json::array({{{"kind", "pump"}, {"stop", "Spare Stop"}}});
    // The gate and the landslide leave out the heading and most entries leave out the size, so
    // this also shows that those fields are optional.
    level["hazards"] = json::array({{{"kind", "puncture"}, {"position", {0, 0, 150}}, {"size", {8, 2, 3}}},
                                    {{"kind", "barrier"}, {"position", {2, 0, 120}}, {"heading", 0}},
                                    {{"kind", "gate"}, {"position", {2, 0, 125}}},
                                    {{"kind", "bollards"}, {"position", {2, 0, 130}}, {"heading", -90}},
                                    {{"kind", "landslide"}, {"position", {0, 0, 90}}, {"rocks", {{-9, 3, 95}, {-10, 6, 97}}}}});
    level["fuel"] = 12.5;
    auto city = smallCity();
    // The station needs a stop of its own, since one that already serves as pickup or drop is
    // refused. At z = 160 with heading 0 it lies beside A-B, which the route uses. It must be in
    // the city before the level is parsed.
    city.stops.push_back({"Spare Stop", {2.2f, 0, 160}, 0.f, 16.f, 3.6f});
    auto l = content::parseLevels(fileWith(level), city).at(0);
    EXPECT_FLOAT_EQ(l.startPosition.z, 30.f);
    EXPECT_EQ(l.distanceKm, 3);
    ASSERT_EQ(l.stations.size(), 1u);
    EXPECT_EQ(l.stations[0].kind, content::LevelStation::Kind::Pump);
    // The count is asserted first because the checks below index the list directly, in the order
    // of the JSON.
    ASSERT_EQ(l.hazards.size(), 5u);
    EXPECT_EQ(l.hazards[0].kind, content::LevelHazard::Kind::Puncture);
    EXPECT_FLOAT_EQ(l.hazards[0].size.x, 8.f);
    EXPECT_EQ(l.hazards[1].kind, content::LevelHazard::Kind::Barrier);
    EXPECT_EQ(l.hazards[2].kind, content::LevelHazard::Kind::Gate);
    EXPECT_EQ(l.hazards[3].kind, content::LevelHazard::Kind::Bollards);
    EXPECT_FLOAT_EQ(l.hazards[3].heading, -90.f);
    EXPECT_EQ(l.hazards[4].kind, content::LevelHazard::Kind::Landslide);
    ASSERT_EQ(l.hazards[4].rocks.size(), 2u);
    EXPECT_FLOAT_EQ(l.hazards[4].rocks[1].y, 6.f);
    // Fuel keeps its fraction, unlike the passenger count, where 2.5 is refused.
    EXPECT_FLOAT_EQ(l.fuel, 12.5f);
}

// Each broken level must be refused with a message naming the level index and
// the field (or, for whole-file faults, the file).
struct BadCase {
    const char* what;
    // Changes a valid level in place. Everything else stays valid, so the refusal has to come from
    // this one fault.
    std::function<void(json&)> breakIt;
    // Looked for anywhere in the message, so a case may quote just the beginning of a long one.
    const char* expected;  // part of the message
};

TEST(LevelLoader, RefusesEachBadFieldNamingLevelAndField) {
    // Several cases depend on the small city's measures. A-B is 200 m long with the pickup at 100
    // m, so a start at 500 is off the road, while 150 is on it but past the stop. East Stop lies
    // beside B-C, so a route of A and B misses it. Indexes in the messages count from 0, so
    // toDrop[2] is the third node.
    const BadCase cases[] = {
        {"missing time", [](json& l) { l.erase("time"); }, "levels[1].time: missing"},
        {"zero time", [](json& l) { l["time"] = 0; }, "levels[1].time: must be between 600 and 216000"},
        {"text reward", [](json& l) { l["cashReward"] = "lots"; }, "levels[1].cashReward: expected a whole number"},
        {"negative reward", [](json& l) { l["cashReward"] = -5; }, "levels[1].cashReward: must be between 0 and 1000000"},
        {"no passengers", [](json& l) { l["passengers"] = 0; }, "levels[1].passengers: must be between 1 and 12"},
        {"too many passengers", [](json& l) { l["passengers"] = 13; }, "levels[1].passengers: must be between 1 and 12"},
        {"fractional passengers", [](json& l) { l["passengers"] = 2.5; }, "levels[1].passengers: expected a whole number"},
        {"unknown stop", [](json& l) { l["pickup"]["stop"] = "Nowhere"; }, "levels[1].pickup.stop: unknown stop 'Nowhere'"},
        {"same stops", [](json& l) { l["drop"]["stop"] = "North Stop"; }, "levels[1].drop.stop: must differ"},
        {"loose bay", [](json& l) { l["pickup"]["tolerance"] = 3; }, "levels[1].pickup.tolerance: must be between 0.2 and 1.5"},
        {"unknown node", [](json& l) { l["route"]["toDrop"][2] = "Q"; }, "levels[1].route.toDrop[2]: unknown road node 'Q'"},
        {"no road between", [](json& l) { l["route"]["toDrop"] = {"A", "C"}; }, "levels[1].route.toDrop[1]: no road joins 'A' and 'C'"},
        {"one node", [](json& l) { l["route"]["toPickup"] = {"A"}; }, "levels[1].route.toPickup: must list at least two"},
        {"stop off route", [](json& l) { l["drop"]["stop"] = "East Stop"; l["route"]["toDrop"] = {"A", "B"}; },
         "levels[1].route.toDrop: stop 'East Stop' does not lie beside"},
        {"wrong direction", [](json& l) { l["route"]["toDrop"] = {"C", "B", "A"}; },
         "levels[1].route.toDrop: stop 'North Stop' does not lie beside"},
        {"start off road", [](json& l) { l["start"]["distance"] = 500; }, "levels[1].start.distance: must lie on the road"},
        {"start past pickup", [](json& l) { l["start"]["distance"] = 150; }, "levels[1].start: lies past the pickup stop"},
        {"start bad position", [](json& l) { l["start"] = {{"position", {1, 2}}, {"heading", 0}}; },
         "levels[1].start.position: expected [x, y, z]"},
        {"station kind", [](json& l) { l["stations"] = json::array({{{"kind", "car wash"}, {"stop", "East Stop"}}}); },
         "levels[1].stations[0].kind: must be \"pump\" or \"service\", not 'car wash'"},
        {"station on the drop stop", [](json& l) { l["stations"] = json::array({{{"kind", "pump"}, {"stop", "East Stop"}}}); },
         "levels[1].stations[0].stop: is already"},
        {"station off the route", [](json& l) { l["stations"] = json::array({{{"kind", "service"}, {"stop", "Far Stop"}}}); },
         "levels[1].stations[0].stop: stop 'Far Stop' does not lie beside the level's route"},
        {"empty tank", [](json& l) { l["fuel"] = 0; }, "levels[1].fuel: must be between 1 and 100"},
        {"overfull tank", [](json& l) { l["fuel"] = 150; }, "levels[1].fuel: must be between 1 and 100"},
        {"hazard heading", [](json& l) { l["hazards"] = json::array({{{"kind", "barrier"}, {"position", {0, 0, 0}}, {"heading", 400}}}); },
         "levels[1].hazards[0].heading: must be between -360 and 360"},
        {"hazard kind", [](json& l) { l["hazards"] = json::array({{{"kind", "pothole"}, {"position", {0, 0, 0}}}}); },
         "levels[1].hazards[0].kind: must be \"puncture\", \"barrier\", \"gate\", \"bollards\""},
        {"hazard without position", [](json& l) { l["hazards"] = json::array({{{"kind", "fail"}}}); },
         "levels[1].hazards[0].position: missing"},
        {"unknown time of day", [](json& l) { l["timeOfDay"] = "teatime"; },
         "levels[1].timeOfDay: unknown time of day 'teatime' (one of dawn, noon, dusk, night)"},
        {"time of day as hours", [](json& l) { l["timeOfDay"] = 14.5; }, "levels[1].timeOfDay: expected"},
        {"unknown weather", [](json& l) { l["weather"] = "snow"; }, "levels[1].weather: unknown weather 'snow'"},
        {"hazard flat", [](json& l) { l["hazards"] = json::array({{{"kind", "fail"}, {"position", {0, 0, 0}}, {"size", {1, 0, 1}}}}); },
         "levels[1].hazards[0].size: must be positive"},
        {"landslide without rocks", [](json& l) { l["hazards"] = json::array({{{"kind", "landslide"}, {"position", {0, 0, 0}}}}); },
         "levels[1].hazards[0].rocks: missing"},
        {"landslide with no rock",
         [](json& l) { l["hazards"] = json::array({{{"kind", "landslide"}, {"position", {0, 0, 0}}, {"rocks", json::array()}}}); },
         "levels[1].hazards[0].rocks: must list at least one rock"},
        {"landslide bad rock",
         [](json& l) {
             // The first rock is well formed, so the message must name index 1 and not just the
             // list.
             l["hazards"] = json::array({{{"kind", "landslide"}, {"position", {0, 0, 0}}, {"rocks", {{1, 2, 3}, {1, 2}}}}});
         },
         "levels[1].hazards[0].rocks[1]: expected [x, y, z]"},
        {"rocks on a mood zone",
         [](json& l) { l["hazards"] = json::array({{{"kind", "moodReward"}, {"position", {0, 0, 0}}, {"rocks", {{1, 2, 3}}}}}); },
         "levels[1].hazards[0].rocks: belongs to a landslide only"},
    };
    for (const auto& c : cases) {
        // A fresh level for each case keeps one case's damage out of the next.
        json second = validLevel();
        c.breakIt(second);
        // The broken level is the second one, so the index in the message is 1.
        std::string text = json{{"levels", {validLevel(), second}}}.dump();
        // The message has to be read, so the exception is caught by hand. One of another type is
        // not caught here; it leaves the loop and fails the test.
        try {
            content::parseLevels(text, smallCity(), "levels.json");
            // Reached only when the parser threw nothing. The loop goes on, so one run reports all
            // the wrongly accepted cases.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const content::ContentError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("levels.json: "), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        }
    }
}

TEST(LevelLoader, RefusesWholeFileFaults) {
    // The first text has 12 characters and ends inside an open list, so the fault is reported at
    // column 13, just past the end, and against entry 0, the one that should have followed.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"levels\": [", "levels.json: levels[0]: not valid JSON at line 1, column 13"},
        {"[1, 2]", "levels.json: top level: expected an object"},
        {"{\"levels\": []}", "levels.json: levels: needs at least 1 entries"},
        {"{\"levels\": [3]}", "levels.json: levels[0]: expected an object"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            // No file name is passed here, yet the messages must still begin with levels.json, the
            // name used by default.
            content::parseLevels(text, smallCity());
            ADD_FAILURE() << text << ": accepted";
        } catch (const content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    // A file that cannot be read must give the same exception type as bad content, so a caller
    // needs one handler for both.
    EXPECT_THROW(content::loadLevels("/nonexistent/levels.json", smallCity()), content::ContentError);
}

}  // namespace

namespace {

// The shipped levels must load against the shipped city: at least five, the
// first a short run on one avenue, and each later one no shorter, with more
// passengers, a bay no looser and no more time per metre of road once the
// time its stations and road furniture take is set aside.
double stationAllowance(const content::LevelData& l) {
    // Game seconds a careful driver spends at each, in countdown units.
    constexpr double kPump = 45, kService = 60, kPuncture = 90, kFurniture = 15;
    // Summed in seconds and turned into the units of a level's time at the end, 60 to the second.
    // A pump and a gate give 45 + 15 = 60 seconds, returned as 3600.
    double seconds = 0;
    // Whatever is not a pump counts as a service stop, so a new kind of station would need its own
    // figure here.
    for (const auto& st : l.stations) seconds += st.kind == content::LevelStation::Kind::Pump ? kPump : kService;
    using Kind = content::LevelHazard::Kind;
    for (const auto& h : l.hazards) {
        if (h.kind == Kind::Puncture) seconds += kPuncture;
        if (h.kind == Kind::Barrier || h.kind == Kind::Gate || h.kind == Kind::Bollards) seconds += kFurniture;
        // Mood zones, closed roads and landslides cost no stop.
    }
    return seconds * 60;
}

TEST(ShippedLevels, LoadAgainstTheShippedCityAndRiseInLength) {
    auto city = content::loadCityMap(content::dataDir() / "city.json");
    auto levels = content::loadLevels(content::dataDir() / "levels.json", city);
    ASSERT_GE(levels.size(), 5u);
    // Every time of day is some level's.
    std::set<content::TimeOfDay> times;
    // The set drops repeats, so a size of 4 means that dawn, noon, dusk and night all occur.
    for (const auto& l : levels) times.insert(l.look.timeOfDay);
    EXPECT_EQ(times.size(), 4u);
    // Two nodes are the two ends of a single road.
    EXPECT_EQ(levels[0].routeToDrop.size(), 2u) << "the first level stays on one road";
    // Metres driven from the start to the drop bay. Each position is measured from the beginning
    // of its own route line, so the difference is right only if both routes begin at the same
    // node. For the valid level above it would be 300 - 20 = 280.
    auto length = [&](const content::LevelData& l) {
        auto line = content::routeLine(city, l.routeToDrop);
        // The stop is used without a null check because the loader has already refused levels that
        // name an unknown stop.
        return content::projectOnLine(line, city.stop(l.drop.stop)->bayCentre).along -
               content::projectOnLine(content::routeLine(city, l.routeToPickup), l.startPosition).along;
    };
    // With 7200 units over 280 m this gives about 25.7 a metre; a pump on the way takes off 2700
    // and leaves about 16.1. Without that step a level with stations would look more generous than
    // it is.
    auto timePerMetre = [&](const content::LevelData& l) { return (l.time - stationAllowance(l)) / length(l); };
    // Comparing neighbours is enough to order the whole list. Equal values pass, so a level may
    // keep a figure of the one before.
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(length(levels[i]), length(levels[i - 1])) << "level " << i;
        EXPECT_GE(levels[i].passengers, levels[i - 1].passengers) << "level " << i;
        EXPECT_LE(levels[i].pickup.tolerance, levels[i - 1].pickup.tolerance) << "level " << i;
        EXPECT_LE(timePerMetre(levels[i]), timePerMetre(levels[i - 1]))
            << "level " << i << " gives more time per metre than the one before";
    }
}

// From the sixth level on, every level calls at a station or meets a hazard,
// and the set holds each kind at least once, a pump and a puncture together
// once, and tanks that a long level cannot finish without the pump.
TEST(ShippedLevels, TheLaterLevelsUseStationsAndHazards) {
    auto city = content::loadCityMap(content::dataDir() / "city.json");
    auto levels = content::loadLevels(content::dataDir() / "levels.json", city);
    // An exact count, so adding or removing a shipped level means changing this number too.
    ASSERT_EQ(levels.size(), 15u);
    using Kind = content::LevelHazard::Kind;
    // These gather over all the later levels, so one level is enough to set each of them.
    bool puncture = false, barrier = false, bollards = false, both = false, dryWithoutPump = false;
    for (size_t i = 5; i < levels.size(); ++i) {
        const auto& l = levels[i];
        EXPECT_FALSE(l.stations.empty() && l.hazards.empty()) << "level " << i;
        // Reset for each level, so that a pump in one level and a puncture in another do not count
        // as both together.
        bool pump = false, punct = false;
        for (const auto& st : l.stations) pump = pump || st.kind == content::LevelStation::Kind::Pump;
        for (const auto& h : l.hazards) {
            punct = punct || h.kind == Kind::Puncture;
            // A gate counts as a barrier here, so either kind satisfies the check.
            barrier = barrier || h.kind == Kind::Barrier || h.kind == Kind::Gate;
            bollards = bollards || h.kind == Kind::Bollards;
        }
        puncture = puncture || punct;
        both = both || (pump && punct);
        // A tick takes speed / 250 every 3 s: about 0.0048 a metre at a steady pace.
        auto line = content::routeLine(city, l.routeToDrop);
        // Measured from the beginning of the route, not from the start position as in the test
        // above.
        const float metres = content::projectOnLine(line, city.stop(l.drop.stop)->bayCentre).along;
        // The rate holds at any steady speed in km/h: at 50 a tick takes 0.2 while the bus covers
        // about 41.7 m, and 0.2 / 41.7 is 0.0048. Over 4000 m that makes 19.2, and the factor 0.8
        // asks for a tank below 15.36, so the level counts only when the fuel falls clearly short.
        if (pump && l.fuel < metres * 0.0048f * 0.8f) dryWithoutPump = true;
    }
    EXPECT_TRUE(puncture);
    EXPECT_TRUE(barrier);
    EXPECT_TRUE(bollards);
    EXPECT_TRUE(both) << "no level with both a pump and a puncture";
    EXPECT_TRUE(dryWithoutPump) << "no level where the pump matters";
}

}  // namespace
