/*
 * Turns the city's JSON into a checked CityMap and answers look-ups by name on it. The read
 * functions build plain structs field by field and refuse unknown keys, wrong types and unusable
 * numbers. The check functions then judge the city as a whole, throwing a ContentError at the
 * first fault. Their order matters: the road network must pass before a RoadLayout is made from
 * it, and the stops are placed on that layout before they are compared with each other. Dressing
 * rules, when the file has them, add to the city last, and buildings and trees are then checked
 * again.
 */
#include "content/world/CityMap.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <queue>
#include <set>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/JsonFields.h"
#include "content/JsonReader.h"
#include "content/world/CityDressing.h"
#include "content/world/RoadLayout.h"

namespace content {

// Searches in list order. The pointer leads into the nodes vector, so it is good only until that
// vector grows or is replaced.
const RoadNode* CityMap::node(std::string_view name) const {
    for (const RoadNode& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

int CityMap::nodeIndex(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return int(i);
    return -1;
}

const StopSite* CityMap::stop(std::string_view name) const {
    for (const StopSite& s : stops)
        if (s.name == name) return &s;
    return nullptr;
}

// Accepts the two names in either order, so a caller who needs the direction of travel must
// compare the names with from and to itself.
int CityMap::segmentIndex(std::string_view a, std::string_view b) const {
    for (size_t i = 0; i < segments.size(); ++i) {
        const RoadSegment& s = segments[i];
        if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return int(i);
    }
    return -1;
}

// Built on segmentIndex so that both agree on what counts as a match; the pointer shares the
// lifetime of the segments vector's storage.
const RoadSegment* CityMap::segmentBetween(std::string_view a, std::string_view b) const {
    int i = segmentIndex(a, b);
    return i < 0 ? nullptr : &segments[size_t(i)];
}

namespace {

constexpr float kMapPi = 3.14159265358979f;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }
// Gives places in the form the reader uses too: at("nodes", 3) is "nodes[3]".
std::string at(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// ---------------------------------------------------------------------------
// Reading the file: every field through the shared helpers, so every fault
// reads "city.json: nodes[3].position[0]: expected a number".

using Json = nlohmann::json;
using json::Where;

// Coordinates and lengths in metres; headings and turns in degrees.
constexpr float kMapFar = 100000.f;
constexpr float kTurn = 360.f;

// The fallback is returned as it stands, without a range check. The limits here only keep numbers
// within the map's scale, so a width of -5 passes and is left for the later checks to refuse.
float numberOr(const Json& obj, const Where& w, const char* key, float fallback) {
    const Json* j = json::optional(obj, key);
    return j ? json::number(*j, w.field(key), -kMapFar, kMapFar) : fallback;
}

// Whole turns either way are allowed, so -90 and 270 are both accepted, while 450 is refused.
float headingOr(const Json& obj, const Where& w, const char* key, float fallback) {
    const Json* j = json::optional(obj, key);
    return j ? json::number(*j, w.field(key), -kTurn, kTurn) : fallback;
}

std::string text(const Json& obj, const Where& w, const char* key) {
    return json::text(json::member(obj, key, w), w.field(key));
}

kb::Vec3 vec3(const Json& obj, const Where& w, const char* key) {
    return json::vec3(json::member(obj, key, w), w.field(key), kMapFar);
}

// A Plan is a point seen from above: its y holds the world's z. The array check comes first,
// because j[0] and j[1] need an array of two.
Plan plan(const Json& j, const Where& w) {
    if (!j.is_array() || j.size() != 2) w.fail("expected [x, z]");
    return {json::number(j[0], w.index(0), -kMapFar, kMapFar), json::number(j[1], w.index(1), -kMapFar, kMapFar)};
}

// A range may be a single value, such as [8, 8], but [9, 8] is refused. Later code can therefore
// rely on min never exceeding max in a range that was read from the file.
Range rangeOr(const Json& obj, const Where& w, const char* key, Range fallback) {
    const Json* j = json::optional(obj, key);
    if (!j) return fallback;
    const Where wk = w.field(key);
    if (!j->is_array() || j->size() != 2) wk.fail("expected [least, most]");
    Range r{json::number((*j)[0], wk.index(0), -kMapFar, kMapFar), json::number((*j)[1], wk.index(1), -kMapFar, kMapFar)};
    if (r.min > r.max) wk.fail("the first number must not exceed the second");
    return r;
}

// Length and scan together enforce six hex digits. In "#12345g" the third pair reads only "5", the
// trailing %c then takes the "g", and the scan returns 4 instead of 3, so the text is refused.
kb::Color colour(const Json& j, const Where& w) {
    unsigned r, g, b;
    char tail;
    if (!j.is_string() || j.get<std::string>().size() != 7 ||
        std::sscanf(j.get<std::string>().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3)
        w.fail("expected a colour written \"#rrggbb\"");
    return kb::Color::rgb8(int(r), int(g), int(b));
}

// Written as a negated "inside" test so that NaN, which fails every comparison, is refused as
// well. This overload serves the reading stage, where a Where already knows the file and field.
void requireRange(float v, float lo, float hi, const Where& w) {
    if (!(v >= lo && v <= hi)) w.fail(json::between(lo, hi));
}

// The same test for the checks of the assembled city, which know a place only as text such as
// "segments[2].width".
void requireRange(float v, float lo, float hi, const std::string& where) {
    if (!(v >= lo && v <= hi)) throw ContentError(where + ": " + json::between(lo, hi));
}

// ---------------------------------------------------------------------------
// The parts of the file.

RoadNode readNode(const Json& j, const Where& w) {
    json::object(j, w);
    json::onlyKnown(j, {"name", "position", "radius"}, w);
    RoadNode n;
    n.name = text(j, w, "name");
    n.position = vec3(j, w, "position");
    // A radius left out becomes 0, which stands for the city's default radius.
    n.radius = numberOr(j, w, "radius", 0);
    return n;
}

// The default width is the file's roadWidth. The node names are taken on trust here; checkSegments
// looks them up once all nodes are read.
RoadSegment readSegment(const Json& j, const Where& w, float defaultWidth) {
    json::object(j, w);
    json::onlyKnown(j, {"from", "to", "width"}, w);
    RoadSegment s;
    s.from = text(j, w, "from");
    s.to = text(j, w, "to");
    s.width = numberOr(j, w, "width", defaultWidth);
    return s;
}

StopSite readStop(const Json& j, const Where& w) {
    json::object(j, w);
    json::onlyKnown(j, {"name", "bayCentre", "heading", "bayLength", "bayWidth"}, w);
    StopSite s;
    s.name = text(j, w, "name");
    s.bayCentre = vec3(j, w, "bayCentre");
    // Unlike a building's yaw, a stop's heading is required, because placeStop uses it to choose
    // the side of the road.
    s.heading = json::number(json::member(j, "heading", w), w.field("heading"), -kTurn, kTurn);
    // The struct's own initial value is the fallback, so the default is kept in one place, in the
    // header. The other readers and cityFrom use the same pattern.
    s.bayLength = numberOr(j, w, "bayLength", s.bayLength);
    s.bayWidth = numberOr(j, w, "bayWidth", s.bayWidth);
    return s;
}

Building readBuilding(const Json& j, const Where& w) {
    json::object(j, w);
    json::onlyKnown(j, {"centre", "size", "yaw", "color"}, w);
    Building b;
    b.centre = vec3(j, w, "centre");
    b.size = vec3(j, w, "size");
    b.yaw = headingOr(j, w, "yaw", 0);
    if (const Json* c = json::optional(j, "color")) b.color = colour(*c, w.field("color"));
    return b;
}

Tree readTree(const Json& j, const Where& w) {
    json::object(j, w);
    json::onlyKnown(j, {"position", "height"}, w);
    Tree t;
    t.position = vec3(j, w, "position");
    t.height = numberOr(j, w, "height", t.height);
    return t;
}

// Starts from the defaults of DressingRules and overwrites what the file gives. The limits are
// tested at the end, on the final values, so defaults go through them too.
DressingRules readDressing(const Json& j, const Where& w) {
    json::object(j, w);
    json::onlyKnown(j,
                    {"seed", "setback", "rows", "lotWidth", "lotGap", "depth", "height", "centre", "centreRadius",
                     "centreHeight", "treeSpacing", "treeInset", "treeHeight", "palette", "parks"},
                    w);
    DressingRules r;
    if (const Json* seed = json::optional(j, "seed")) {
        // Both signed and unsigned JSON integers pass the first test; 1.5 does not. The sign is
        // tested before the conversion to uint64_t, which would turn -1 into a huge seed.
        if (!seed->is_number_integer() || seed->get<long long>() < 0)
            w.field("seed").fail("expected a whole number, 0 or more");
        r.seed = seed->get<uint64_t>();
    }
    r.setback = numberOr(j, w, "setback", r.setback);
    if (const Json* rows = json::optional(j, "rows")) r.rows = json::integer(*rows, w.field("rows"), 1, 5);
    r.lotWidth = rangeOr(j, w, "lotWidth", r.lotWidth);
    r.lotGap = rangeOr(j, w, "lotGap", r.lotGap);
    r.depth = rangeOr(j, w, "depth", r.depth);
    r.height = rangeOr(j, w, "height", r.height);
    if (const Json* c = json::optional(j, "centre")) r.centre = plan(*c, w.field("centre"));
    r.centreRadius = numberOr(j, w, "centreRadius", r.centreRadius);
    r.centreHeight = numberOr(j, w, "centreHeight", r.centreHeight);
    r.treeSpacing = numberOr(j, w, "treeSpacing", r.treeSpacing);
    r.treeInset = numberOr(j, w, "treeInset", r.treeInset);
    r.treeHeight = rangeOr(j, w, "treeHeight", r.treeHeight);
    if (const Json* p = json::optional(j, "palette")) {
        json::array(*p, w.field("palette"), 1);
        // A palette in the file replaces the default colours; without the clear, the file's
        // colours would be added to them.
        r.palette.clear();
        for (size_t i = 0; i < p->size(); ++i) r.palette.push_back(colour((*p)[i], w.field("palette").index(i)));
    }
    if (const Json* parks = json::optional(j, "parks")) {
        json::array(*parks, w.field("parks"));
        for (size_t i = 0; i < parks->size(); ++i) r.parks.push_back(plan((*parks)[i], w.field("parks").index(i)));
    }
    requireRange(r.setback, 0, 50, w.field("setback"));
    requireRange(r.lotWidth.min, 4, 200, w.field("lotWidth"));
    requireRange(r.lotGap.min, 0, 200, w.field("lotGap"));
    requireRange(r.depth.min, 4, 200, w.field("depth"));
    requireRange(r.height.min, 2, 300, w.field("height"));
    requireRange(r.centreRadius, 0, 5000, w.field("centreRadius"));
    requireRange(r.centreHeight, 2, 300, w.field("centreHeight"));
    requireRange(r.treeSpacing, 0, 500, w.field("treeSpacing"));
    // The range test above lets 0 to 500 through; this closes the gap between, so 0 and 4 are
    // accepted and 3 is not.
    if (r.treeSpacing > 0 && r.treeSpacing < 4) w.field("treeSpacing").fail("0 or at least 4");
    requireRange(r.treeInset, 0.5f, 50, w.field("treeInset"));
    requireRange(r.treeHeight.min, 1, 40, w.field("treeHeight"));
    return r;
}

// Reads the whole root object but checks no relation between its parts. The result is reported
// through two outputs: dressed is always set on a normal return, while rules is written only when
// the file has a "dressing" object.
CityMap cityFrom(const Json& root, const Where& top, DressingRules* rules, bool* dressed) {
    json::object(root, top);
    json::onlyKnown(root,
                    {"roadWidth", "pavementWidth", "kerbHeight", "vergeHeight", "cornerRadius", "bendRadius", "extent",
                     "nodes", "segments", "stops", "buildings", "trees", "dressing"},
                    top);
    CityMap city;
    city.pavementWidth = numberOr(root, top, "pavementWidth", city.pavementWidth);
    city.kerbHeight = numberOr(root, top, "kerbHeight", city.kerbHeight);
    city.vergeHeight = numberOr(root, top, "vergeHeight", city.vergeHeight);
    city.cornerRadius = numberOr(root, top, "cornerRadius", city.cornerRadius);
    city.bendRadius = numberOr(root, top, "bendRadius", city.bendRadius);
    // Not stored in the city: it serves only as the width of segments that give none, so it must
    // be read before the segments are.
    const float roadWidth = numberOr(root, top, "roadWidth", 8);
    const Where ext = top.field("extent");
    const Json& extent = json::object(json::member(root, "extent", top), ext);
    json::onlyKnown(extent, {"min", "max"}, ext);
    Plan lo = plan(json::member(extent, "min", ext), ext.field("min"));
    Plan hi = plan(json::member(extent, "max", ext), ext.field("max"));
    // The plan's second coordinate goes into z, and y stays 0. Whether max lies beyond min is left
    // to checkGlobals.
    city.extentMin = {lo.x, 0, lo.y};
    city.extentMax = {hi.x, 0, hi.y};

    // Fetches a list that must be present. Buildings and trees are optional, so their presence is
    // tested before this is called for them.
    auto list = [&](const char* key) -> const Json& { return json::array(json::member(root, key, top), top.field(key)); };
    const Json& nodes = list("nodes");
    for (size_t i = 0; i < nodes.size(); ++i) city.nodes.push_back(readNode(nodes[i], top.field("nodes").index(i)));
    const Json& segments = list("segments");
    for (size_t i = 0; i < segments.size(); ++i)
        city.segments.push_back(readSegment(segments[i], top.field("segments").index(i), roadWidth));
    const Json& stops = list("stops");
    for (size_t i = 0; i < stops.size(); ++i) city.stops.push_back(readStop(stops[i], top.field("stops").index(i)));
    if (json::optional(root, "buildings")) {
        const Json& b = list("buildings");
        for (size_t i = 0; i < b.size(); ++i) city.buildings.push_back(readBuilding(b[i], top.field("buildings").index(i)));
    }
    if (json::optional(root, "trees")) {
        const Json& t = list("trees");
        for (size_t i = 0; i < t.size(); ++i) city.trees.push_back(readTree(t[i], top.field("trees").index(i)));
    }
    *dressed = false;
    if (const Json* dressing = json::optional(root, "dressing")) {
        *rules = readDressing(*dressing, top.field("dressing"));
        *dressed = true;
    }
    return city;
}

// ---------------------------------------------------------------------------
// Checks of the assembled city.

void requireFinite(const kb::Vec3& v, const std::string& where) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) throw ContentError(where + ": not a finite number");
}
void requireFinite(float v, const std::string& where) {
    if (!std::isfinite(v)) throw ContentError(where + ": not a finite number");
}

// Names are the keys by which segments and routes find nodes, so they must be unique. Nodes and
// stops are separate groups: seen is cleared between them, and a stop may share a node's name. A
// stop's numbers are not looked at here but in placeStop.
void checkNames(const CityMap& city) {
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < city.nodes.size(); ++i) {
        const RoadNode& n = city.nodes[i];
        std::string where = at("nodes", i);
        if (n.name.empty()) throw ContentError(where + ".name: must not be empty");
        // emplace leaves an existing entry alone, so on a duplicate the iterator still points at
        // the first holder of the name, whose index goes into the message.
        if (auto [it, fresh] = seen.emplace(n.name, i); !fresh)
            throw ContentError(where + ".name: duplicate node name " + inQuotes(n.name) + " (first at " + at("nodes", it->second) + ")");
        // Finiteness comes before the comparisons below, since NaN would slip through a test such
        // as radius < 0.
        requireFinite(n.position, where + ".position");
        requireFinite(n.radius, where + ".radius");
        if (std::fabs(n.position.y) > 1e-3f) throw ContentError(where + ".position: must lie on the road surface (y = 0)");
        if (n.radius < 0) throw ContentError(where + ".radius: must not be negative");
    }
    seen.clear();
    for (size_t i = 0; i < city.stops.size(); ++i) {
        const StopSite& s = city.stops[i];
        std::string where = at("stops", i);
        if (s.name.empty()) throw ContentError(where + ".name: must not be empty");
        if (auto [it, fresh] = seen.emplace(s.name, i); !fresh)
            throw ContentError(where + ".name: duplicate stop name " + inQuotes(s.name) + " (first at " + at("stops", it->second) + ")");
    }
}

// Establishes what later steps build on: both names of every segment lead to a node, and no
// segment is a loop or a repeat. Code that looks up a segment's ends afterwards does so without
// testing for a miss.
void checkSegments(const CityMap& city) {
    std::set<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < city.segments.size(); ++i) {
        const RoadSegment& s = city.segments[i];
        std::string where = at("segments", i);
        if (!city.node(s.from)) throw ContentError(where + ".from: unknown node " + inQuotes(s.from));
        if (!city.node(s.to)) throw ContentError(where + ".to: unknown node " + inQuotes(s.to));
        if (s.from == s.to) throw ContentError(where + ": joins node " + inQuotes(s.from) + " to itself");
        requireFinite(s.width, where + ".width");
        requireRange(s.width, 5, 30, where + ".width");
        // Sorting the two names makes the key independent of direction: A to B and B to A both
        // give (A, B), so the second one is caught. The pair holds references into s, and the
        // strings are copied on insertion.
        auto key = std::minmax(s.from, s.to);
        if (!pairs.insert(key).second)
            throw ContentError(where + ": a second segment between " + inQuotes(s.from) + " and " + inQuotes(s.to));
    }
}

// Floods the network from node 0 and reports the first node that was not reached. Segments count
// as two-way, so any starting node would give the same verdict.
void checkConnected(const CityMap& city) {
    if (city.nodes.empty()) throw ContentError("nodes: the city has no roads");
    std::vector<std::vector<int>> next(city.nodes.size());
    for (const RoadSegment& s : city.segments) {
        // The indices go straight into next, so checkSegments must have passed: an unknown name
        // would give -1.
        int a = city.nodeIndex(s.from), b = city.nodeIndex(s.to);
        next[a].push_back(b);
        next[b].push_back(a);
    }
    // A lone node gets its own, clearer message before the search. This also refuses a city of one
    // node, as no segment may join a node to itself.
    for (size_t i = 0; i < next.size(); ++i)
        if (next[i].empty()) throw ContentError(at("nodes", i) + " " + inQuotes(city.nodes[i].name) + ": joined to no segment");
    std::vector<char> reached(city.nodes.size(), 0);
    std::queue<int> open;
    open.push(0);
    reached[0] = 1;
    while (!open.empty()) {
        int n = open.front();
        open.pop();
        // Nodes are marked when they are queued, not when they are taken out, so each enters the
        // queue at most once even where roads form a loop.
        for (int m : next[n])
            if (!reached[m]) reached[m] = 1, open.push(m);
    }
    for (size_t i = 0; i < reached.size(); ++i)
        if (!reached[i])
            throw ContentError(at("nodes", i) + " " + inQuotes(city.nodes[i].name) + ": no road leads there from " +
                               inQuotes(city.nodes[0].name) + " (the network must be connected)");
}

// Shortest distance between segments ab and cd. If each has its ends on opposite sides of the
// other, they cross and the distance is 0. Otherwise the shortest line touches an end point of one
// of them, so four point-to-segment distances are enough. Segments on one common line give side
// values of zero and are settled by those distances.
float segmentDistance(Plan a, Plan b, Plan c, Plan d) {
    auto side = [](Plan p, Plan q, Plan r) { return cross2(q - p, r - p); };
    float d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;  // they cross
    return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d), distanceToSegment(c, a, b),
                     distanceToSegment(d, a, b)});
}

/// Each segment's ends on the ground plan, looked up once: a node is found by
/// name, and the checks below measure every segment many times over.
std::vector<std::pair<Plan, Plan>> segmentEnds(const CityMap& city) {
    // Entry i belongs to segment i, and callers index both lists together. The node pointers are
    // used untested, so checkSegments must have passed.
    std::vector<std::pair<Plan, Plan>> ends;
    ends.reserve(city.segments.size());
    for (const RoadSegment& seg : city.segments)
        ends.emplace_back(toPlan(city.node(seg.from)->position), toPlan(city.node(seg.to)->position));
    return ends;
}

// Compares every pair of segments once, and then each node with the border of the extent.
void checkClearances(const CityMap& city) {
    const auto ends = segmentEnds(city);
    for (size_t i = 0; i < city.segments.size(); ++i) {
        const RoadSegment& s = city.segments[i];
        for (size_t j = i + 1; j < city.segments.size(); ++j) {
            const RoadSegment& t = city.segments[j];
            // Segments that share a node meet there by design, so their distance is 0 and says
            // nothing.
            if (s.from == t.from || s.from == t.to || s.to == t.from || s.to == t.to) continue;
            float gap = segmentDistance(ends[i].first, ends[i].second, ends[j].first, ends[j].second);
            // The distance is measured between centre lines, so both half roads, both pavements
            // and 1 m to spare must fit in it. Two 8 m roads with 4 m pavements need 4 + 4 + 8 + 1
            // = 17 m.
            if (gap < s.width * 0.5f + t.width * 0.5f + 2 * city.pavementWidth + 1)
                throw ContentError(at("segments", i) + " (" + inQuotes(s.from) + " to " + inQuotes(s.to) + ") and " +
                                   at("segments", j) + " (" + inQuotes(t.from) + " to " + inQuotes(t.to) +
                                   "): cross or run so close that their pavements meet");
        }
    }
    for (size_t i = 0; i < city.nodes.size(); ++i) {
        Plan p = toPlan(city.nodes[i].position);
        // With a 4 m pavement, a node must keep 24 m from each edge. Segments are straight and the
        // extent is a rectangle, so centre lines between such nodes keep that distance too.
        float margin = city.pavementWidth + 20;
        if (p.x - margin < city.extentMin.x || p.x + margin > city.extentMax.x || p.y - margin < city.extentMin.z ||
            p.y + margin > city.extentMax.z)
            throw ContentError(at("nodes", i) + " " + inQuotes(city.nodes[i].name) +
                               ": too close to the edge of the city's extent");
    }
}

void checkGlobals(const CityMap& city) {
    requireFinite(city.pavementWidth, "pavementWidth");
    requireFinite(city.kerbHeight, "kerbHeight");
    requireFinite(city.vergeHeight, "vergeHeight");
    requireFinite(city.cornerRadius, "cornerRadius");
    requireFinite(city.bendRadius, "bendRadius");
    // Tested before the comparison of min and max at the end, which NaN would pass.
    requireFinite(city.extentMin, "extent.min");
    requireFinite(city.extentMax, "extent.max");
    requireRange(city.pavementWidth, 2, 10, "pavementWidth");
    requireRange(city.kerbHeight, 0.05f, 0.3f, "kerbHeight");
    // The lower limit depends on the kerb, so that the grass always rises above the pavement: a
    // kerb of 0.15 m asks for a verge of at least 0.25 m. The kerb is therefore checked first.
    requireRange(city.vergeHeight, city.kerbHeight + 0.1f, 3, "vergeHeight");
    requireRange(city.cornerRadius, 1, 100, "cornerRadius");
    requireRange(city.bendRadius, 1, 1000, "bendRadius");
    if (city.extentMax.x <= city.extentMin.x || city.extentMax.z <= city.extentMin.z)
        throw ContentError("extent: max must lie beyond min on both axes");
}

/// Finds the segment a stop's bay lies beside and fills in what follows from it.
void placeStop(StopSite& stop, const std::string& where, const CityMap& city, const RoadLayout& layout) {
    requireFinite(stop.bayCentre, where + ".bayCentre");
    requireFinite(stop.heading, where + ".heading");
    requireRange(stop.bayLength, 6, 60, where + ".bayLength");
    requireRange(stop.bayWidth, 2.5f, 6, where + ".bayWidth");
    if (std::fabs(stop.bayCentre.y) > 1e-3f) throw ContentError(where + ".bayCentre: must lie on the road surface (y = 0)");
    const Plan bay = toPlan(stop.bayCentre);
    // Unit vector of the heading on the plan: 0 degrees gives (0, 1), which is +z, and 90 degrees
    // gives (1, 0), which is +x.
    const Plan facing{std::sin(stop.heading * kMapPi / 180.f), std::cos(stop.heading * kMapPi / 180.f)};
    // Tries each segment in both directions of travel and takes the first that fits the bay. Only
    // the straight part counts, so a bay cannot reach into a rounded corner.
    for (size_t s = 0; s < city.segments.size(); ++s) {
        auto [p0, p1] = layout.straightPart(int(s));
        float len = glm::length(p1 - p0);
        // A segment can have no straight stretch left between its corners; skipping it also avoids
        // a division by zero just below.
        if (len < 1e-3f) continue;
        Plan d = (p1 - p0) / len;
        float h = city.segments[s].width * 0.5f;
        for (int dir : {1, -1}) {
            Plan travel = d * float(dir);
            // The dot product of two unit vectors is the cosine of the angle between them, so the
            // bus may face up to 10 degrees away from the road. Opposite directions cannot both
            // pass, which settles the side.
            if (glm::dot(travel, facing) < std::cos(10.f * kMapPi / 180.f)) continue;
            Plan start = dir > 0 ? p0 : p1;
            float along = glm::dot(bay - start, travel);
            float lateral = glm::dot(bay - start, rightOf(travel));
            // The whole bay must fit on the straight: a 16 m bay needs its centre at least 8 m
            // from either end.
            if (along < stop.bayLength * 0.5f || along > len - stop.bayLength * 0.5f) continue;
            // lateral is the offset of the bay's centre from the road's centre line, to the right
            // of travel. On an 8 m road a 3.6 m bay may lie from 0.5 to about 2.2 m out; at 2.2 m
            // its edge is at 2.2 + 1.8 = 4 m, right on the kerb. The extra centimetre absorbs
            // rounding.
            if (lateral < 0.5f || lateral + stop.bayWidth * 0.5f > h + 0.01f) continue;
            const RoadSegment& seg = city.segments[s];
            // Named in the direction of travel, not as the segment lists them: a bay on the side
            // running from "to" to "from" gets the two names swapped.
            stop.segmentFrom = dir > 0 ? seg.from : seg.to;
            stop.segmentTo = dir > 0 ? seg.to : seg.from;
            // h - lateral leads from the bay's centre to the kerb, and the rest goes 45% of the
            // way across the pavement. With the bay at 2.2 m on an 8 m road and a 4 m pavement
            // that is 1.8 + 1.8 = 3.6 m to the right.
            Plan wait = bay + rightOf(travel) * (h - lateral + city.pavementWidth * 0.45f);
            stop.waitingPoint = fromPlan(wait, city.kerbHeight);
            return;
        }
    }
    throw ContentError(where + " " + inQuotes(stop.name) +
                       ": not beside any segment (the bay must lie in the right-hand lane of a straight stretch of "
                       "road, clear of its corners, facing along it)");
}

// Needs the segment names that placeStop fills in. Bays on opposite sides of one road have those
// names swapped and are not compared, so two stops may face each other.
void checkStopsApart(const CityMap& city) {
    for (size_t i = 0; i < city.stops.size(); ++i)
        for (size_t j = i + 1; j < city.stops.size(); ++j) {
            const StopSite& a = city.stops[i];
            const StopSite& b = city.stops[j];
            if (a.segmentFrom != b.segmentFrom || a.segmentTo != b.segmentTo) continue;
            float gap = glm::length(toPlan(a.bayCentre) - toPlan(b.bayCentre));
            // Half of each bay plus 4 m must lie between the centres: two 16 m bays need 20 m.
            if (gap < (a.bayLength + b.bayLength) * 0.5f + 4)
                throw ContentError(at("stops", j) + " " + inQuotes(b.name) + ": its bay overlaps that of " + at("stops", i) +
                                   " " + inQuotes(a.name));
        }
}

/// Distance from p to the nearest kerb-and-pavement band edge (negative on a road or pavement).
float clearanceFromRoads(const CityMap& city, const std::vector<std::pair<Plan, Plan>>& ends, Plan p, size_t* nearest) {
    float best = 1e9f;
    for (size_t s = 0; s < city.segments.size(); ++s) {
        const RoadSegment& seg = city.segments[s];
        float d = distanceToSegment(p, ends[s].first, ends[s].second) - seg.width * 0.5f - city.pavementWidth;
        if (d < best) best = d, *nearest = s;
    }
    return best;
}

// Looks only at the city's lists, without regard to where an entry came from, so it can run again
// after more buildings and trees were added.
void checkDressing(const CityMap& city) {
    const auto ends = segmentEnds(city);
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        std::string where = at("buildings", i);
        requireFinite(b.centre, where + ".centre");
        requireFinite(b.size, where + ".size");
        requireFinite(b.yaw, where + ".yaw");
        if (b.size.x < 1 || b.size.y < 1 || b.size.z < 1) throw ContentError(where + ".size: every side must be 1 m or more");
        float c = std::cos(b.yaw * kMapPi / 180.f), s = std::sin(b.yaw * kMapPi / 180.f);
        // The building's own axes on the plan after the turn. At yaw 90 right is (0, -1) and fwd
        // is (1, 0), so the depth runs along +x, in keeping with headings.
        Plan right{c, -s}, fwd{s, c};
        for (float u : {-0.5f, 0.5f})
            for (float v : {-0.5f, 0.5f}) {
                // u and v pick one of the four corners as half sizes from the centre. A 10 by 20 m
                // building at yaw 90 reaches 10 m from its centre along x and 5 m along z.
                Plan corner = toPlan(b.centre) + right * (u * b.size.x) + fwd * (v * b.size.z);
                size_t seg = 0;
                if (clearanceFromRoads(city, ends, corner, &seg) < 0.5f)
                    throw ContentError(where + ": stands on the road or pavement of " + at("segments", seg));
            }
    }
    for (size_t i = 0; i < city.trees.size(); ++i) {
        const Tree& t = city.trees[i];
        std::string where = at("trees", i);
        requireFinite(t.position, where + ".position");
        requireFinite(t.height, where + ".height");
        requireRange(t.height, 1, 40, where + ".height");
        size_t seg = 0;
        if (clearanceFromRoads(city, ends, toPlan(t.position), &seg) < 0.5f)
            throw ContentError(where + ": stands on the road or pavement of " + at("segments", seg));
    }
}

/// The checks a road layout needs passed before it can be made.
void checkRoadNetwork(const CityMap& city) {
    checkGlobals(city);
    checkNames(city);
    checkSegments(city);
    checkConnected(city);
    checkClearances(city);
}

/// The checks made on the city's road layout: the stops beside their roads, the dressing clear of them.
void checkOnLayout(CityMap& city, const RoadLayout& layout) {
    // Fills in each stop in place. If a later check throws, the stops handled so far keep their
    // new values.
    for (size_t i = 0; i < city.stops.size(); ++i) placeStop(city.stops[i], at("stops", i), city, layout);
    checkStopsApart(city);
    checkDressing(city);
}

}  // namespace

// Builds its own layout for this one call. The roads must pass first, because the layout is made
// from them.
void validateCity(CityMap& city) {
    checkRoadNetwork(city);
    checkOnLayout(city, RoadLayout(city));
}

CityMap loadCityMap(const std::filesystem::path& file) {
    const std::string name = file.string();
    DressingRules rules;
    bool dressed = false;
    // Stays outside the try block: the Where passed in already carries the file's name, and the
    // handler below would put it in front a second time.
    CityMap city = cityFrom(json::readFile(file), Where{name, ""}, &rules, &dressed);
    // The checks of the whole city name the place; the file goes in front.
    try {
        // One road layout serves the checks and the dressing: it is made of
        // the roads alone, which the dressing leaves as they are.
        checkRoadNetwork(city);
        const RoadLayout layout(city);
        checkOnLayout(city, layout);
        if (dressed) {
            // Runs after the listed buildings, trees and stops have passed, so a fault in those is
            // reported before anything generated joins the lists.
            layOutDressing(city, layout, rules);
            checkDressing(city);  // the trees and buildings the dressing placed too
        }
    } catch (const ContentError& e) {
        throw ContentError(json::printable(name + ": " + e.what()));
    }
    return city;
}

}  // namespace content
