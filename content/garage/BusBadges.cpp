#include "content/garage/BusBadges.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/buses/BusBodyMesh.h"
#include "content/garage/BusLivery.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldLabel.h"

namespace content {

namespace {

constexpr float kBadgeBodyFloor = 0.45f;  // as the bus templates build the body
constexpr float kOffset = 0.03f;     // labels stand this far off the panel they are on
const kb::Vec2 kPlateSize{0.8f, 0.22f};

/// A plate: a light backing with a dark rim and the label on its face.
kb::WorldLabel& plate(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at, float yaw,
                      const kb::Color& backing) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({0, yaw, 0});
    auto rim = std::make_shared<kb::Material>("Plate rim", kb::Color::rgb8(20, 20, 22));
    kb::GameObject& r = rt.createObject("Rim", &go.transform());
    r.transform().setLocalPosition({0, 0, 0.012f});
    r.addComponent<kb::MeshRenderer>(kb::primitives::box({kPlateSize.x + 0.03f, kPlateSize.y + 0.03f, 0.012f}), rim).castShadows = false;
    auto face = std::make_shared<kb::Material>("Plate", backing);
    face->emission = kb::Color(backing.r * 0.25f, backing.g * 0.25f, backing.b * 0.25f);  // reflective: readable in the shade and at night
    kb::GameObject& f = rt.createObject("Face", &go.transform());
    f.transform().setLocalPosition({0, 0, 0.004f});
    f.addComponent<kb::MeshRenderer>(kb::primitives::box({kPlateSize.x, kPlateSize.y, 0.008f}), face).castShadows = false;
    kb::GameObject& text = rt.createObject("Text", &go.transform());
    text.transform().setLocalPosition({0, 0, -0.002f});
    auto& label = text.addComponent<kb::WorldLabel>();
    label.size = kPlateSize;
    label.color = kb::Color::rgb8(18, 18, 20);
    return label;
}

kb::WorldLabel& sideLabel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const kb::Vec3& at, float yaw,
                          kb::Vec2 size) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({0, yaw, 0});
    auto& label = go.addComponent<kb::WorldLabel>();
    label.size = size;
    return label;
}

}  // namespace

BusBadges addBusBadges(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec) {
    BusBadges out;
    const BusBodyFrame frame = busBodyFrame(spec, kBadgeBodyFloor);
    kb::GameObject& root = rt.createObject("Badges", &bus.transform());
    kb::Transform& t = root.transform();
    // Plates on the bumpers' faces (as the templates build them): white at the front, yellow at the back.
    const float plateY = kBadgeBodyFloor + 0.15f, bumperDepth = 0.16f;
    out.frontPlate = plate(rt, t, "FrontNumberPlate", {0, plateY, frame.front + bumperDepth + kOffset}, 180.f,
                           kb::Color::rgb8(240, 240, 236));
    out.backPlate = plate(rt, t, "BackNumberPlate", {0, plateY, frame.rear - bumperDepth - kOffset}, 0.f,
                          kb::Color::rgb8(250, 204, 40));

    // The company's name under the lowest windows, its logo ahead of it, on
    // both sides, in the longest stretch of the side that no door covers,
    // shut or slid open (the doors as the templates build them: 1.1 m wide,
    // sliding 0.95 m back), so an open door at a stop never hides the name.
    const float nameY = std::max(kBadgeBodyFloor + 0.75f, lowestWindowBottom(spec) - 0.38f);
    constexpr float kDoorHalf = 0.55f, kDoorSlide = 0.95f, kClear = 0.1f, kLogoRun = 0.5f + 0.31f;
    std::vector<std::pair<float, float>> covered;
    for (float d : spec.doors) covered.push_back({d - kDoorHalf - kDoorSlide - kClear, d + kDoorHalf + kClear});
    std::sort(covered.begin(), covered.end());
    float bestFrom = 0, bestTo = 0, from = frame.rear + 0.8f;
    const float end = frame.front - 0.8f;
    for (size_t i = 0; i <= covered.size(); ++i) {
        const float to = i < covered.size() ? std::min(covered[i].first, end) : end;
        if (to - from > bestTo - bestFrom) bestFrom = from, bestTo = to;
        if (i < covered.size()) from = std::max(from, covered[i].second);
    }
    const float nameLength = std::clamp(std::min(4.2f, spec.length * 0.4f), 1.f, std::max(1.f, bestTo - bestFrom - kLogoRun));
    const float nameZ = (bestFrom + bestTo - kLogoRun) * 0.5f;
    const float logoZ = nameZ + nameLength * 0.5f + 0.5f;
    const float x = frame.halfWidth + kOffset;
    for (int side = -1; side <= 1; side += 2) {
        const float yaw = side < 0 ? 90.f : -90.f;  // read from outside, left to right
        const std::string s = side < 0 ? "Left" : "Right";
        kb::WorldLabel& name = sideLabel(rt, t, "CompanyName" + s, {side * x, nameY, nameZ}, yaw, {nameLength, 0.56f});
        name.color = kb::Color::white();
        out.companyNames.push_back(name);
        kb::WorldLabel& logo = sideLabel(rt, t, "Logo" + s, {side * x, nameY, logoZ}, yaw, {0.62f, 0.62f});
        out.logos.push_back(logo);
    }
    return out;
}

}  // namespace content
