#include "content/buses/BusCatalogue.h"

#include "content/ContentPaths.h"
#include "content/JsonFields.h"
#include "content/JsonReader.h"

namespace content {

namespace {

BusShape shapeFrom(const nlohmann::json& v, const json::Where& w, float height) {
    json::object(v, w);
    json::onlyKnown(v,
                    {"noseRounding", "tailRounding", "roofRounding", "windowRows", "windowsPerRow", "mirrors",
                     "lights", "rim", "wheelArches"},
                    w);
    BusShape s;
    if (auto* f = json::optional(v, "noseRounding")) s.noseRounding = json::number(*f, w.field("noseRounding"), 0.f, 0.8f);
    if (auto* f = json::optional(v, "tailRounding")) s.tailRounding = json::number(*f, w.field("tailRounding"), 0.f, 0.8f);
    if (auto* f = json::optional(v, "roofRounding")) s.roofRounding = json::number(*f, w.field("roofRounding"), 0.f, 0.5f);
    if (auto* f = json::optional(v, "windowRows")) s.windowRows = json::integer(*f, w.field("windowRows"), 1, 2);
    // Two rows of windows need the height of an upper deck.
    if (s.windowRows == 2 && height < 3.9f) w.field("windowRows").fail("two rows of windows need a height of at least 3.9");
    if (auto* f = json::optional(v, "windowsPerRow")) s.windowsPerRow = json::integer(*f, w.field("windowsPerRow"), 2, 12);
    if (auto* f = json::optional(v, "mirrors")) s.mirrors = json::boolean(*f, w.field("mirrors"));
    if (auto* f = json::optional(v, "lights")) {
        const std::string lights = json::text(*f, w.field("lights"));
        if (lights != "round" && lights != "square") w.field("lights").fail("must be \"round\" or \"square\"");
        s.roundLights = lights == "round";
    }
    if (auto* f = json::optional(v, "rim")) s.rim = json::color(*f, w.field("rim"));
    if (auto* f = json::optional(v, "wheelArches")) s.wheelArches = json::boolean(*f, w.field("wheelArches"));
    return s;
}

BusSpec busFrom(const nlohmann::json& v, const json::Where& w) {
    json::object(v, w);
    json::onlyKnown(v,
                    {"name", "body", "accent", "length", "width", "height", "mass", "enginePower", "maxSpeedKmh",
                     "wheelRadius", "axles", "seats", "doors", "price", "speedStat", "brakesStat", "handlingStat",
                     "patternColors", "shape"},
                    w);
    auto get = [&](const char* key) -> const nlohmann::json& { return json::member(v, key, w); };
    BusSpec b;
    b.name = json::text(get("name"), w.field("name"));
    b.body = json::color(get("body"), w.field("body"));
    b.accent = json::color(get("accent"), w.field("accent"));
    b.length = json::number(get("length"), w.field("length"), 6.f, 20.f);
    b.width = json::number(get("width"), w.field("width"), 2.f, 3.f);
    b.height = json::number(get("height"), w.field("height"), 2.5f, 4.5f);
    b.mass = json::number(get("mass"), w.field("mass"), 2000.f, 30000.f);
    b.enginePower = json::number(get("enginePower"), w.field("enginePower"), 50.f, 600.f);
    b.maxSpeedKmh = json::number(get("maxSpeedKmh"), w.field("maxSpeedKmh"), 20.f, 140.f);
    b.wheelRadius = json::number(get("wheelRadius"), w.field("wheelRadius"), 0.3f, 0.8f);
    const float half = b.length * 0.5f;
    const auto& axles = json::array(get("axles"), w.field("axles"), 2);
    // The garage fits tyres to six wheel positions: a front axle and one or two rear ones.
    if (axles.size() > 3) w.field("axles").fail("a bus has two or three axles");
    for (size_t i = 0; i < axles.size(); ++i) {
        const float at = json::number(axles[i], w.field("axles").index(i), -half + b.wheelRadius, half - b.wheelRadius);
        if (i > 0 && at >= b.axles.back()) w.field("axles").index(i).fail("axles must run from front to back");
        b.axles.push_back(at);
    }
    // The bus stands on its wheels only with an axle on each side of its centre.
    if (b.axles.front() <= 0) w.field("axles").index(0).fail("the front axle must lie ahead of the bus's centre (above 0)");
    if (b.axles.back() >= 0)
        w.field("axles").index(b.axles.size() - 1).fail("the rear axle must lie behind the bus's centre (below 0)");
    b.seats = json::integer(get("seats"), w.field("seats"), 12, 60);
    const auto& doors = json::array(get("doors"), w.field("doors"), 1);
    for (size_t i = 0; i < doors.size(); ++i)
        b.doors.push_back(json::number(doors[i], w.field("doors").index(i), -half + 0.6f, half - 0.6f));
    b.price = json::integer(get("price"), w.field("price"), 0, 100000000);
    b.speedStat = json::number(get("speedStat"), w.field("speedStat"), 0.f, 10.f);
    b.brakesStat = json::number(get("brakesStat"), w.field("brakesStat"), 0.f, 10.f);
    b.handlingStat = json::number(get("handlingStat"), w.field("handlingStat"), 0.f, 10.f);
    const auto& codes = json::array(get("patternColors"), w.field("patternColors"), 1);
    for (size_t i = 0; i < codes.size(); ++i) b.patternColors.push_back(json::color(codes[i], w.field("patternColors").index(i)));
    if (auto* shape = json::optional(v, "shape")) b.shape = shapeFrom(*shape, w.field("shape"), b.height);
    return b;
}

}  // namespace

std::vector<BusSpec> busesFromDocument(const nlohmann::json& doc, const std::string& fileName) {
    const json::Where top{fileName, ""};
    json::object(doc, top);
    json::onlyKnown(doc, {"buses", "garage"}, top);  // the garage's items: GarageCatalogue
    const auto& list = json::array(json::member(doc, "buses", top), top.field("buses"), kMinBuses);
    std::vector<BusSpec> buses;
    for (size_t i = 0; i < list.size(); ++i) buses.push_back(busFrom(list[i], top.field("buses").index(i)));
    return buses;
}

std::vector<BusSpec> parseBusCatalogue(std::string_view text, const std::string& fileName) {
    return busesFromDocument(json::parse(text, fileName), fileName);
}

std::vector<BusSpec> loadBusCatalogue(const std::filesystem::path& file) {
    return busesFromDocument(json::readFile(file), file.string());
}

const std::vector<BusSpec>& shippedBuses() {
    static const std::vector<BusSpec> buses = loadBusCatalogue(dataDir() / "buses.json");
    return buses;
}

}  // namespace content
