#include "content/levels/LevelLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace content {

namespace {

using nlohmann::json;

// How far a stop's bay centre may lie from the driving line of its route.
constexpr float kStopBesideRoute = 3.f;
// How far the start may lie from the first leg's driving line.
constexpr float kStartOnRoute = 3.f;
constexpr float kMinTolerance = 0.2f;
constexpr float kMaxTolerance = 1.5f;

// Reads the fields of one level, naming the file, the level and the field in
// every error.
class LevelReader {
public:
    LevelReader(const std::string& file, int index, const json& level, const CityMap& city)
        : file_(file), index_(index), level_(level), city_(city) {}

    LevelData read() {
        if (!level_.is_object()) fail("", "must be an object");
        LevelData d;
        d.name = optionalString("name", "Level " + std::to_string(index_ + 1));
        d.time = number(at("time"), "time");
        if (!(d.time > 0)) fail("time", "must be a positive number of 1/60 s units");
        d.cashReward = integer(at("cashReward"), "cashReward");
        if (d.cashReward < 0) fail("cashReward", "must not be negative");
        d.passengers = integer(at("passengers"), "passengers");
        if (d.passengers < 1 || d.passengers > kMaxPassengerSlots)
            fail("passengers", "must be from 1 to " + std::to_string(kMaxPassengerSlots));
        d.pickup = bay("pickup");
        d.drop = bay("drop");
        if (d.pickup.stop == d.drop.stop) fail("drop.stop", "must differ from pickup.stop");
        readRoute(d);
        readStart(d);
        readDistance(d);
        readStations(d);
        readHazards(d);
        return d;
    }

private:
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        std::string msg = file_ + ": level " + std::to_string(index_);
        if (!field.empty()) msg += ": field '" + field + "'";
        throw ContentError(msg + ": " + what);
    }

    const json& at(const char* key) const { return member(level_, key, key); }

    const json& member(const json& object, const char* key, const std::string& field) const {
        auto it = object.find(key);
        if (it == object.end()) fail(field, "is missing");
        return *it;
    }

    float number(const json& v, const std::string& field) const {
        if (!v.is_number()) fail(field, "must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e7) fail(field, "is out of range");
        return static_cast<float>(d);
    }

    int integer(const json& v, const std::string& field) const {
        if (!v.is_number_integer()) fail(field, "must be a whole number");
        auto i = v.get<long long>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(field, "is out of range");
        return static_cast<int>(i);
    }

    std::string string(const json& v, const std::string& field) const {
        if (!v.is_string() || v.get<std::string>().empty()) fail(field, "must be a non-empty text");
        return v.get<std::string>();
    }

    std::string optionalString(const char* key, std::string fallback) const {
        auto it = level_.find(key);
        return it == level_.end() ? fallback : string(*it, key);
    }

    kb::Vec3 vec3(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 3) fail(field, "must be an array of three numbers");
        return {number(v[0], field), number(v[1], field), number(v[2], field)};
    }

    std::vector<std::string> nodeList(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() < 2) fail(field, "must list at least two road nodes");
        std::vector<std::string> out;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string f = field + "[" + std::to_string(i) + "]";
            std::string name = string(v[i], f);
            if (!city_.node(name)) fail(f, "unknown road node '" + name + "'");
            if (!out.empty() && !city_.segmentBetween(out.back(), name))
                fail(f, "no road joins '" + out.back() + "' and '" + name + "'");
            out.push_back(std::move(name));
        }
        return out;
    }

    LevelBay bay(const char* key) const {
        const json& v = at(key);
        std::string field = key;
        if (!v.is_object()) fail(field, "must be an object");
        LevelBay b;
        b.stop = string(member(v, "stop", field + ".stop"), field + ".stop");
        if (!city_.stop(b.stop)) fail(field + ".stop", "unknown stop '" + b.stop + "'");
        if (auto it = v.find("tolerance"); it != v.end()) {
            b.tolerance = number(*it, field + ".tolerance");
            if (b.tolerance < kMinTolerance || b.tolerance > kMaxTolerance) {
                std::ostringstream os;
                os << "must be from " << kMinTolerance << " to " << kMaxTolerance << " metres";
                fail(field + ".tolerance", os.str());
            }
        }
        return b;
    }

    void requireBeside(const std::vector<kb::Vec3>& line, const std::string& stopName,
                       const std::string& field) const {
        const StopSite* stop = city_.stop(stopName);
        if (projectOnLine(line, stop->bayCentre).distance > kStopBesideRoute)
            fail(field, "stop '" + stopName + "' does not lie beside this route");
    }

    void readRoute(LevelData& d) const {
        const json& r = at("route");
        if (!r.is_object()) fail("route", "must be an object");
        d.routeToPickup = nodeList(member(r, "toPickup", "route.toPickup"), "route.toPickup");
        d.routeToDrop = nodeList(member(r, "toDrop", "route.toDrop"), "route.toDrop");
        auto toPickup = line(d.routeToPickup, "route.toPickup");
        auto toDrop = line(d.routeToDrop, "route.toDrop");
        requireBeside(toPickup, d.pickup.stop, "route.toPickup");
        requireBeside(toDrop, d.pickup.stop, "route.toDrop");
        requireBeside(toDrop, d.drop.stop, "route.toDrop");
        // The drop leg must run on from the pickup stop, not end before it.
        float pickAlong = projectOnLine(toDrop, city_.stop(d.pickup.stop)->bayCentre).along;
        float dropAlong = projectOnLine(toDrop, city_.stop(d.drop.stop)->bayCentre).along;
        if (dropAlong <= pickAlong) fail("route.toDrop", "reaches the drop stop before the pickup stop");
    }

    std::vector<kb::Vec3> line(const std::vector<std::string>& nodes, const std::string& field) const {
        try {
            return routeLine(city_, nodes);
        } catch (const ContentError& e) {
            fail(field, e.what());
        }
    }

    void readStart(LevelData& d) const {
        const json& s = at("start");
        if (!s.is_object()) fail("start", "must be an object");
        if (s.contains("position")) {
            d.startPosition = vec3(s["position"], "start.position");
            d.startHeading = number(member(s, "heading", "start.heading"), "start.heading");
        } else {
            std::string from = string(member(s, "from", "start.from"), "start.from");
            std::string to = string(member(s, "to", "start.to"), "start.to");
            const RoadNode* a = city_.node(from);
            const RoadNode* b = city_.node(to);
            if (!a) fail("start.from", "unknown road node '" + from + "'");
            if (!b) fail("start.to", "unknown road node '" + to + "'");
            const RoadSegment* seg = city_.segmentBetween(from, to);
            if (!seg) fail("start.to", "no road joins '" + from + "' and '" + to + "'");
            kb::Vec3 dir = b->position - a->position;
            dir.y = 0;
            float length = glm::length(dir);
            float along = number(member(s, "distance", "start.distance"), "start.distance");
            if (along < 0 || along > length) fail("start.distance", "must lie on the road (0 to its length)");
            dir /= length;
            kb::Vec3 right{dir.z, 0, -dir.x};  // x right, z forward: right of +z is +x
            d.startPosition = a->position + dir * along + right * laneOffsetFor(seg->width);
            d.startHeading = std::atan2(dir.x, dir.z) * kb::kRadToDeg;
        }
        auto toPickup = routeLine(city_, d.routeToPickup);
        if (projectOnLine(toPickup, d.startPosition).distance > kStartOnRoute)
            fail("start", "does not lie on the first road of route.toPickup");
        float startAlong = projectOnLine(toPickup, d.startPosition).along;
        float pickAlong = projectOnLine(toPickup, city_.stop(d.pickup.stop)->bayCentre).along;
        if (pickAlong <= startAlong) fail("start", "lies past the pickup stop on route.toPickup");
    }

    void readDistance(LevelData& d) const {
        if (auto it = level_.find("distanceKm"); it != level_.end()) {
            d.distanceKm = integer(*it, "distanceKm");
            if (d.distanceKm < 0) fail("distanceKm", "must not be negative");
            return;
        }
        auto length = [](const std::vector<kb::Vec3>& l) {
            float sum = 0;
            for (size_t i = 1; i < l.size(); ++i) sum += kb::distance(l[i - 1], l[i]);
            return sum;
        };
        float metres = length(routeLine(city_, d.routeToPickup)) + length(routeLine(city_, d.routeToDrop));
        d.distanceKm = static_cast<int>(std::ceil(metres / 1000.f));
    }

    void readStations(LevelData& d) const {
        auto it = level_.find("stations");
        if (it == level_.end()) return;
        if (!it->is_array()) fail("stations", "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string f = "stations[" + std::to_string(i) + "]";
            const json& s = (*it)[i];
            if (!s.is_object()) fail(f, "must be an object");
            LevelStation st;
            std::string kind = string(member(s, "kind", f + ".kind"), f + ".kind");
            if (kind == "pump") st.kind = LevelStation::Kind::Pump;
            else if (kind == "service") st.kind = LevelStation::Kind::Service;
            else fail(f + ".kind", "must be \"pump\" or \"service\", not '" + kind + "'");
            st.stop = string(member(s, "stop", f + ".stop"), f + ".stop");
            if (!city_.stop(st.stop)) fail(f + ".stop", "unknown stop '" + st.stop + "'");
            if (st.stop == d.pickup.stop || st.stop == d.drop.stop)
                fail(f + ".stop", "is already the level's pickup or drop stop");
            d.stations.push_back(std::move(st));
        }
    }

    void readHazards(LevelData& d) const {
        auto it = level_.find("hazards");
        if (it == level_.end()) return;
        if (!it->is_array()) fail("hazards", "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string f = "hazards[" + std::to_string(i) + "]";
            const json& h = (*it)[i];
            if (!h.is_object()) fail(f, "must be an object");
            LevelHazard hz;
            std::string kind = string(member(h, "kind", f + ".kind"), f + ".kind");
            if (kind == "puncture") hz.kind = LevelHazard::Kind::Puncture;
            else if (kind == "moodPenalty") hz.kind = LevelHazard::Kind::MoodPenalty;
            else if (kind == "moodReward") hz.kind = LevelHazard::Kind::MoodReward;
            else if (kind == "fail") hz.kind = LevelHazard::Kind::Fail;
            else if (kind == "landslide") hz.kind = LevelHazard::Kind::Landslide;
            else
                fail(f + ".kind",
                     "must be \"puncture\", \"moodPenalty\", \"moodReward\", \"fail\" or \"landslide\", not '" + kind + "'");
            hz.position = vec3(member(h, "position", f + ".position"), f + ".position");
            if (h.contains("size")) {
                hz.size = vec3(h["size"], f + ".size");
                if (hz.size.x <= 0 || hz.size.y <= 0 || hz.size.z <= 0) fail(f + ".size", "must be positive");
            }
            if (hz.kind == LevelHazard::Kind::Landslide) {
                const json& rocks = member(h, "rocks", f + ".rocks");
                if (!rocks.is_array() || rocks.empty()) fail(f + ".rocks", "must list at least one rock position");
                for (size_t r = 0; r < rocks.size(); ++r)
                    hz.rocks.push_back(vec3(rocks[r], f + ".rocks[" + std::to_string(r) + "]"));
            } else if (h.contains("rocks")) {
                fail(f + ".rocks", "belongs to a landslide only");
            }
            d.hazards.push_back(hz);
        }
    }

    const std::string& file_;
    int index_;
    const json& level_;
    const CityMap& city_;
};

}  // namespace

float laneOffsetFor(float roadWidth) { return roadWidth * 0.25f; }

std::vector<kb::Vec3> routeLine(const CityMap& city, const std::vector<std::string>& nodes) {
    float width = std::numeric_limits<float>::max();
    for (size_t i = 1; i < nodes.size(); ++i)
        if (const RoadSegment* s = city.segmentBetween(nodes[i - 1], nodes[i])) width = std::min(width, s->width);
    if (width == std::numeric_limits<float>::max()) width = 8.f;
    return laneWaypoints(city, nodes, laneOffsetFor(width));
}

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
        float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        float dist = glm::length(p - (a + ab * t));
        float len = std::sqrt(len2);
        if (dist < best.distance) best = {dist, walked + t * len};
        walked += len;
    }
    return best;
}

std::vector<LevelData> parseLevels(std::string_view text, const CityMap& city, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(fileName + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array())
        throw ContentError(fileName + ": must be an object with an array \"levels\"");
    const json& levels = doc["levels"];
    if (levels.empty()) throw ContentError(fileName + ": \"levels\" lists no level");
    std::vector<LevelData> out;
    out.reserve(levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        out.push_back(LevelReader(fileName, static_cast<int>(i), levels[i], city).read());
    return out;
}

std::vector<LevelData> loadLevels(const std::filesystem::path& file, const CityMap& city) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevels(text.str(), city, file.filename().string());
}

}  // namespace content
