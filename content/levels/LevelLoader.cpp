/*
 * Turns the levels JSON into LevelData records, checking each one against the CityMap as it is
 * read. Both entry points, loadLevels and parseLevels, hand a parsed document to levelsFrom, which
 * builds one RoadLayout and runs a fresh LevelReader over each entry. A reader works in a fixed
 * order: the bays come first, then the route, whose two driving lines it keeps, and then the
 * start, distance and stations, which are measured against those lines. The geometry behind the
 * checks is in routeLine, which traces a lane through road nodes, and projectOnLine, which finds
 * where a point falls along it.
 */
#include "content/levels/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/ContentError.h"
#include "content/JsonFields.h"
#include "content/JsonReader.h"
#include "content/world/RoadLayout.h"

namespace content {

namespace {

using Json = nlohmann::json;
using json::Where;

// How far a stop's bay centre may lie from the driving line of its route.
constexpr float kStopBesideRoute = 3.f;
// How far the start may lie from the first leg's driving line.
constexpr float kStartOnRoute = 3.f;
// These bounds apply only to a tolerance written in the file; a bay without one keeps the LevelBay
// default of 0.8, which lies between them.
constexpr float kMinTolerance = 0.2f;
constexpr float kMaxTolerance = 1.5f;
// What a level may set: a countdown of 10 s to an hour (in 1/60 s units), a
// reward a coin count can hold many times over, a route shown in whole km.
constexpr float kMinTime = 600.f;
constexpr float kMaxTime = 216000.f;
constexpr int kMaxCashReward = 1000000;
// Limits a distanceKm given in the file. A distance worked out from the route is not compared with
// it.
constexpr int kMaxDistanceKm = 100;
// Coordinates and sizes in metres.
constexpr float kFar = 10000.f;
// Tighter than kFar, which is the only limit vec3 passes on, so readHazards tests each side
// against this value separately.
constexpr float kMaxHazardSide = 100.f;
// Rocks one landslide may release.
constexpr size_t kMaxRocks = 64;
// A tank from nearly empty to full.
constexpr float kMinFuel = 1.f;
constexpr float kMaxFuel = 100.f;

// Reads the fields of one level; every error names the file and the place
// ("levels.json: levels[2].pickup.stop: unknown stop 'Nowhere'").
class LevelReader {
public:
    // The level, city and layout are held by reference and must outlive the reader. levelsFrom
    // meets this by creating the reader and calling read() in one expression.
    LevelReader(const Where& where, int index, const Json& level, const CityMap& city, const RoadLayout& layout)
        : where_(where), index_(index), level_(level), city_(city), layout_(layout) {}

    // The order of the calls matters. bay() proves that both stops exist before readRoute looks
    // them up without a null test, and readRoute fills toPickup_ and toDrop_ before readStart,
    // readDistance and readStations project points on them.
    LevelData read() {
        json::object(level_, where_);
        // A new level field has to be added to this list as well as read below.
        json::onlyKnown(level_,
                        {"name", "start", "time", "cashReward", "passengers", "pickup", "drop", "route", "distanceKm",
                         "stations", "hazards", "timeOfDay", "weather", "fuel"},
                        where_);
        LevelData d;
        const Json* name = json::optional(level_, "name");
        // The index counts from zero and the shown number from one, so an unnamed first entry
        // becomes "Level 1".
        d.name = name ? json::text(*name, at("name")) : "Level " + std::to_string(index_ + 1);
        d.time = json::number(member("time"), at("time"), kMinTime, kMaxTime);
        d.cashReward = json::integer(member("cashReward"), at("cashReward"), 0, kMaxCashReward);
        d.passengers = json::integer(member("passengers"), at("passengers"), 1, kMaxPassengerSlots);
        d.pickup = bay("pickup");
        d.drop = bay("drop");
        // The same stop twice would also fail the order test in readRoute, because both bays would
        // project to the same point. Testing here first gives a message that names the real
        // mistake.
        if (d.pickup.stop == d.drop.stop) at("drop").field("stop").fail("must differ from pickup.stop");
        readRoute(d);
        readStart(d);
        readDistance(d);
        readStations(d);
        readHazards(d);
        readLook(d);
        // Without the field the tank keeps the full 100 set by LevelData.
        if (const Json* fuel = json::optional(level_, "fuel")) d.fuel = json::number(*fuel, at("fuel"), kMinFuel, kMaxFuel);
        return d;
    }

private:
    Where at(const std::string& field) const { return where_.field(field); }
    // For required fields. Optional ones go through json::optional and are tested for null, so
    // that the default in LevelData stays in place.
    const Json& member(const char* key) const { return json::member(level_, key, where_); }

    kb::Vec3 vec3(const Json& v, const Where& w) const { return json::vec3(v, w, kFar); }

    // The two fields are independent: a level may give either, both or neither. The names listed
    // in an error come from the same tables as the lookup, so the message matches what is
    // accepted.
    void readLook(LevelData& d) const {
        if (const Json* t = json::optional(level_, "timeOfDay")) {
            const std::string name = json::text(*t, at("timeOfDay"));
            auto time = timeOfDayNamed(name);
            if (!time) at("timeOfDay").fail("unknown time of day '" + name + "' (one of " + timeOfDayNames() + ")");
            d.look.timeOfDay = *time;
        }
        if (const Json* w = json::optional(level_, "weather")) {
            const std::string name = json::text(*w, at("weather"));
            auto weather = weatherNamed(name);
            if (!weather) at("weather").fail("unknown weather '" + name + "' (one of " + weatherNames() + ")");
            d.look.weather = *weather;
        }
    }

    // Reads one leg as road nodes in driving order. Each name must exist and be joined by a road
    // to the one before it, so for A, B, C the roads A-B and B-C are both checked.
    std::vector<std::string> nodeList(const Json& v, const Where& w) const {
        json::array(v, w);
        if (v.size() < 2) w.fail("must list at least two road nodes");
        std::vector<std::string> out;
        for (size_t i = 0; i < v.size(); ++i) {
            const Where wi = w.index(i);
            std::string name = json::text(v[i], wi);
            if (!city_.node(name)) wi.fail("unknown road node '" + name + "'");
            // The first name has no predecessor, so the road test starts with the second.
            if (!out.empty() && !city_.segmentBetween(out.back(), name))
                wi.fail("no road joins '" + out.back() + "' and '" + name + "'");
            // Moved only after the checks, because their messages still need the name.
            out.push_back(std::move(name));
        }
        return out;
    }

    LevelBay bay(const char* key) const {
        const Where w = at(key);
        const Json& v = json::object(member(key), w);
        json::onlyKnown(v, {"stop", "tolerance"}, w);
        LevelBay b;
        b.stop = json::text(json::member(v, "stop", w), w.field("stop"));
        // Later steps dereference city_.stop() for the pickup and drop without testing it, and
        // rely on this check.
        if (!city_.stop(b.stop)) w.field("stop").fail("unknown stop '" + b.stop + "'");
        if (const Json* t = json::optional(v, "tolerance"))
            b.tolerance = json::number(*t, w.field("tolerance"), kMinTolerance, kMaxTolerance);
        return b;
    }

    // The stop must already be known to the city, as its pointer is used untested. The distance is
    // measured on the ground plane, and a bay exactly kStopBesideRoute away still passes.
    void requireBeside(const std::vector<kb::Vec3>& line, const std::string& stopName, const Where& w) const {
        const StopSite* stop = city_.stop(stopName);
        if (projectOnLine(line, stop->bayCentre).distance > kStopBesideRoute)
            w.fail("stop '" + stopName + "' does not lie beside this route");
    }

    // Not const, unlike the other read steps, because it stores the traced lines for them. Names
    // are validated first, then the lines are traced, and only then are the stops compared with
    // them.
    void readRoute(LevelData& d) {
        const Where w = at("route");
        const Json& r = json::object(member("route"), w);
        json::onlyKnown(r, {"toPickup", "toDrop"}, w);
        d.routeToPickup = nodeList(json::member(r, "toPickup", w), w.field("toPickup"));
        d.routeToDrop = nodeList(json::member(r, "toDrop", w), w.field("toDrop"));
        toPickup_ = line(d.routeToPickup, w.field("toPickup"));
        toDrop_ = line(d.routeToDrop, w.field("toDrop"));
        requireBeside(toPickup_, d.pickup.stop, w.field("toPickup"));
        // The pickup stop must lie beside both legs, since the bus arrives there on the first and
        // leaves from there on the second.
        requireBeside(toDrop_, d.pickup.stop, w.field("toDrop"));
        requireBeside(toDrop_, d.drop.stop, w.field("toDrop"));
        // The drop leg must run on from the pickup stop, not end before it.
        float pickAlong = projectOnLine(toDrop_, city_.stop(d.pickup.stop)->bayCentre).along;
        float dropAlong = projectOnLine(toDrop_, city_.stop(d.drop.stop)->bayCentre).along;
        // Positions are metres along the drop leg: a pickup at 40 and a drop at 250 pass, while
        // equal values or a smaller drop value fail.
        if (dropAlong <= pickAlong) w.field("toDrop").fail("reaches the drop stop before the pickup stop");
    }

    // An error thrown while tracing does not know which field it came from, so it is caught and
    // raised again through w, which adds the file and field. The function has no return after the
    // catch and relies on fail() not returning.
    std::vector<kb::Vec3> line(const std::vector<std::string>& nodes, const Where& w) const {
        try {
            return routeLine(city_, layout_, nodes);
        } catch (const ContentError& e) {
            w.fail(e.what());
        }
    }

    // Accepts two forms: an explicit position with a heading, or a distance along the road between
    // two nodes, from which the position in the right-hand lane and the heading are worked out.
    // Both forms then pass the same checks against the first leg.
    void readStart(LevelData& d) const {
        const Where w = at("start");
        const Json& s = json::object(member("start"), w);
        // The presence of "position" picks the form, and each branch has its own list of known
        // fields, so the two cannot be mixed.
        if (s.contains("position")) {
            json::onlyKnown(s, {"position", "heading"}, w);
            d.startPosition = vec3(s["position"], w.field("position"));
            d.startHeading = json::number(json::member(s, "heading", w), w.field("heading"), -360.f, 360.f);
        } else {
            json::onlyKnown(s, {"from", "to", "distance"}, w);
            std::string from = json::text(json::member(s, "from", w), w.field("from"));
            std::string to = json::text(json::member(s, "to", w), w.field("to"));
            const RoadNode* a = city_.node(from);
            const RoadNode* b = city_.node(to);
            if (!a) w.field("from").fail("unknown road node '" + from + "'");
            if (!b) w.field("to").fail("unknown road node '" + to + "'");
            const RoadSegment* seg = city_.segmentBetween(from, to);
            if (!seg) w.field("to").fail("no road joins '" + from + "' and '" + to + "'");
            kb::Vec3 dir = b->position - a->position;
            // Height is dropped so that the length and the distance are measured on the ground.
            // The start then takes its height from the "from" node.
            dir.y = 0;
            float length = glm::length(dir);
            float along = json::number(json::member(s, "distance", w), w.field("distance"), -kFar, kFar);
            // The range given to json::number is only a coarse one; the real limit is the length
            // of this road, known only now. Both ends of the road are allowed.
            if (along < 0 || along > length) w.field("distance").fail("must lie on the road (0 to its length)");
            dir /= length;
            kb::Vec3 right{dir.z, 0, -dir.x};  // x right, z forward: right of +z is +x
            // For a road 8 m wide from (0,0,0) to (0,0,100) and a distance of 20, dir is (0,0,1),
            // right is (1,0,0) and the lane offset is 2, which gives the start (2,0,20) with
            // heading 0. A road towards +x gives heading 90.
            d.startPosition = a->position + dir * along + right * laneOffsetFor(seg->width);
            d.startHeading = std::atan2(dir.x, dir.z) * kb::kRadToDeg;
        }
        const LineProjection onRoute = projectOnLine(toPickup_, d.startPosition);
        if (onRoute.distance > kStartOnRoute) w.fail("does not lie on the first road of route.toPickup");
        float startAlong = onRoute.along;
        float pickAlong = projectOnLine(toPickup_, city_.stop(d.pickup.stop)->bayCentre).along;
        // A start level with the pickup stop fails too, so some of the leg is always left to
        // drive.
        if (pickAlong <= startAlong) w.fail("lies past the pickup stop on route.toPickup");
    }

    // A distance given in the file wins over the measured one. Otherwise both lines are summed
    // over their full length, including any part beyond the stops, and rounded up: 1240 m and 900
    // m make 2.14 km, shown as 3.
    void readDistance(LevelData& d) const {
        if (const Json* km = json::optional(level_, "distanceKm")) {
            d.distanceKm = json::integer(*km, at("distanceKm"), 0, kMaxDistanceKm);
            return;
        }
        auto length = [](const std::vector<kb::Vec3>& l) {
            float sum = 0;
            for (size_t i = 1; i < l.size(); ++i) sum += kb::distance(l[i - 1], l[i]);
            return sum;
        };
        float metres = length(toPickup_) + length(toDrop_);
        d.distanceKm = static_cast<int>(std::ceil(metres / 1000.f));
    }

    // Needs the bays and both traced legs, so it runs after readRoute. A level without the field
    // simply has no stations.
    void readStations(LevelData& d) const {
        const Json* list = json::optional(level_, "stations");
        if (!list) return;
        json::array(*list, at("stations"));
        for (size_t i = 0; i < list->size(); ++i) {
            const Where w = at("stations").index(i);
            const Json& s = json::object((*list)[i], w);
            json::onlyKnown(s, {"kind", "stop"}, w);
            LevelStation st;
            std::string kind = json::text(json::member(s, "kind", w), w.field("kind"));
            if (kind == "pump") st.kind = LevelStation::Kind::Pump;
            else if (kind == "service") st.kind = LevelStation::Kind::Service;
            else w.field("kind").fail("must be \"pump\" or \"service\", not '" + kind + "'");
            st.stop = json::text(json::member(s, "stop", w), w.field("stop"));
            if (!city_.stop(st.stop)) w.field("stop").fail("unknown stop '" + st.stop + "'");
            // The stop's kerb side is already taken there by the level's own bay.
            if (st.stop == d.pickup.stop || st.stop == d.drop.stop)
                w.field("stop").fail("is already the level's pickup or drop stop");
            // The driver must pass it: beside one of the two legs.
            const kb::Vec3 bay = city_.stop(st.stop)->bayCentre;
            // Being near one leg is enough; the stop is refused only when it is too far from both.
            if (projectOnLine(toPickup_, bay).distance > kStopBesideRoute &&
                projectOnLine(toDrop_, bay).distance > kStopBesideRoute)
                w.field("stop").fail("stop '" + st.stop + "' does not lie beside the level's route");
            d.stations.push_back(std::move(st));
        }
    }

    // Kind and position are required for every hazard, while size and heading fall back to the
    // defaults in LevelHazard. Rocks are required for a landslide and refused for the other kinds.
    void readHazards(LevelData& d) const {
        const Json* list = json::optional(level_, "hazards");
        if (!list) return;
        json::array(*list, at("hazards"));
        for (size_t i = 0; i < list->size(); ++i) {
            const Where w = at("hazards").index(i);
            const Json& h = json::object((*list)[i], w);
            json::onlyKnown(h, {"kind", "position", "size", "rocks", "heading"}, w);
            LevelHazard hz;
            std::string kind = json::text(json::member(h, "kind", w), w.field("kind"));
            if (kind == "puncture") hz.kind = LevelHazard::Kind::Puncture;
            else if (kind == "barrier") hz.kind = LevelHazard::Kind::Barrier;
            else if (kind == "gate") hz.kind = LevelHazard::Kind::Gate;
            else if (kind == "bollards") hz.kind = LevelHazard::Kind::Bollards;
            else if (kind == "moodPenalty") hz.kind = LevelHazard::Kind::MoodPenalty;
            else if (kind == "moodReward") hz.kind = LevelHazard::Kind::MoodReward;
            else if (kind == "fail") hz.kind = LevelHazard::Kind::Fail;
            else if (kind == "landslide") hz.kind = LevelHazard::Kind::Landslide;
            else
                w.field("kind").fail("must be \"puncture\", \"barrier\", \"gate\", \"bollards\", \"moodPenalty\", "
                                     "\"moodReward\", \"fail\" or \"landslide\", not '" + kind + "'");
            hz.position = vec3(json::member(h, "position", w), w.field("position"));
            if (const Json* heading = json::optional(h, "heading"))
                hz.heading = json::number(*heading, w.field("heading"), -360.f, 360.f);
            if (const Json* size = json::optional(h, "size")) {
                hz.size = vec3(*size, w.field("size"));
                // vec3 limits only how large a coordinate may be, so zero and negative sides have
                // to be caught here. A side of exactly kMaxHazardSide passes the test after it.
                if (hz.size.x <= 0 || hz.size.y <= 0 || hz.size.z <= 0) w.field("size").fail("must be positive");
                if (hz.size.x > kMaxHazardSide || hz.size.y > kMaxHazardSide || hz.size.z > kMaxHazardSide)
                    w.field("size").fail("no side may exceed " + std::to_string(int(kMaxHazardSide)) + " m");
            }
            if (hz.kind == LevelHazard::Kind::Landslide) {
                const Where wr = w.field("rocks");
                const Json& rocks = json::array(json::member(h, "rocks", w), wr);
                if (rocks.empty()) wr.fail("must list at least one rock position");
                if (rocks.size() > kMaxRocks) wr.fail("may list at most " + std::to_string(kMaxRocks) + " rocks");
                // Each rock is read under its own index, so an error points at the one rock that
                // is wrong.
                for (size_t r = 0; r < rocks.size(); ++r) hz.rocks.push_back(vec3(rocks[r], wr.index(r)));
            } else if (json::optional(h, "rocks")) {
                w.field("rocks").fail("belongs to a landslide only");
            }
            d.hazards.push_back(hz);
        }
    }

    Where where_;
    int index_;
    // Points into the parsed document, which the callers of levelsFrom keep alive until it
    // returns.
    const Json& level_;
    const CityMap& city_;
    const RoadLayout& layout_;  // made once for every level of the file
    // The two legs' driving lines, traced once in readRoute for every check after it.
    std::vector<kb::Vec3> toPickup_;
    std::vector<kb::Vec3> toDrop_;
};

// The records come out in the order of the array, so a level's index in the file is also its index
// in the result.
std::vector<LevelData> levelsFrom(const Json& doc, const CityMap& city, const std::string& fileName) {
    const Where top{fileName, ""};
    json::object(doc, top);
    json::onlyKnown(doc, {"levels"}, top);
    const Json& levels = json::array(json::member(doc, "levels", top), top.field("levels"), 1);
    std::vector<LevelData> out;
    out.reserve(levels.size());
    const RoadLayout layout(city);
    // Each entry gets its own reader, so the lines traced for one level cannot leak into the next.
    for (size_t i = 0; i < levels.size(); ++i)
        out.push_back(LevelReader(top.field("levels").index(i), static_cast<int>(i), levels[i], city, layout).read());
    return out;
}

}  // namespace

// Each of the two lanes is half the road, and its middle is half a lane from the centre line: an 8
// m road has 4 m lanes and an offset of 2 m.
float laneOffsetFor(float roadWidth) { return roadWidth * 0.25f; }

// Builds a RoadLayout on every call. To trace several routes, make the layout once and use the
// other overload.
std::vector<kb::Vec3> routeLine(const CityMap& city, const std::vector<std::string>& nodes) {
    return routeLine(city, RoadLayout(city), nodes);
}

// One offset serves the whole route, taken from its narrowest road so that it is not too wide for
// any of them: roads of 8 m and 12 m give 2 m, not 3 m.
std::vector<kb::Vec3> routeLine(const CityMap& city, const RoadLayout& layout, const std::vector<std::string>& nodes) {
    float width = std::numeric_limits<float>::max();
    for (size_t i = 1; i < nodes.size(); ++i)
        if (const RoadSegment* s = city.segmentBetween(nodes[i - 1], nodes[i])) width = std::min(width, s->width);
    // No pair of nodes was joined by a road, so the start value is still there; 8 m stands in for
    // it and gives an offset of 2 m.
    if (width == std::numeric_limits<float>::max()) width = 8.f;
    return laneWaypoints(city, layout, nodes, laneOffsetFor(width));
}

// Tries every segment and keeps the nearest point. An empty line returns the largest float as its
// distance, so a "close enough" test against it fails; a single point returns the distance to it
// and 0 along.
LineProjection projectOnLine(const std::vector<kb::Vec3>& line, const kb::Vec3& point) {
    LineProjection best{std::numeric_limits<float>::max(), 0};
    if (line.empty()) return best;
    auto flat = [](kb::Vec3 v) { return kb::Vec2(v.x, v.z); };
    kb::Vec2 p = flat(point);
    if (line.size() == 1) return {glm::length(p - flat(line[0])), 0};
    float walked = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        kb::Vec2 a = flat(line[i - 1]), b = flat(line[i]);
        kb::Vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        // t is the share of the segment at which the nearest point lies, clamped so that it stays
        // between the ends. From (0,0) to (10,0) with the point (4,3), t is 40/100 = 0.4, the
        // distance is 3 and the point is 4 m along. A segment of zero length uses t = 0 to avoid
        // dividing by zero.
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        float dist = glm::length(p - (a + ab * t));
        float len = std::sqrt(len2);
        // The strict comparison keeps the earliest of equally near points, which matters where a
        // route passes the same place twice.
        if (dist < best.distance) best = {dist, walked + t * len};
        walked += len;
    }
    return best;
}

// The parsed document is a temporary that lives until levelsFrom returns, long enough for the
// references the readers hold.
std::vector<LevelData> parseLevels(std::string_view text, const CityMap& city, const std::string& fileName) {
    return levelsFrom(json::parse(text, fileName), city, fileName);
}

std::vector<LevelData> loadLevels(const std::filesystem::path& file, const CityMap& city) {
    return levelsFrom(json::readFile(file), city, file.string());
}

}  // namespace content
