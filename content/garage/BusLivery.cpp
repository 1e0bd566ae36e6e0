#include "content/garage/BusLivery.h"

#include <memory>
#include <string>

#include "content/buses/BusBodyMesh.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"

namespace content {

namespace {

constexpr float kLiveryBodyFloor = 0.45f;  // as the bus templates build the body

}  // namespace

kb::textures::LiveryPattern liveryTexture(LiveryKind kind) {
    switch (kind) {
        case LiveryKind::Stripes: return kb::textures::LiveryPattern::TwinStripes;
        case LiveryKind::Wave: return kb::textures::LiveryPattern::Wave;
        case LiveryKind::Chevrons: return kb::textures::LiveryPattern::Chevrons;
        case LiveryKind::Chequers: return kb::textures::LiveryPattern::Checker;
        case LiveryKind::Plain: break;
    }
    return kb::textures::LiveryPattern::Plain;
}

float lowestWindowBottom(const BusSpec& spec) {
    const BusBodyFrame f = busBodyFrame(spec, kLiveryBodyFloor);
    const int rows = std::max(1, spec.shape.windowRows);
    return f.top - f.roof - 0.12f - static_cast<float>(rows - 1) * 1.5f - 0.95f;  // as the side windows are cut
}

std::vector<kb::Handle<kb::GameObject>> addLiveryObjects(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec,
                                                         const std::vector<PatternItem>& patterns) {
    std::vector<kb::Handle<kb::GameObject>> out;
    kb::GameObject& root = rt.createObject("Liveries", &bus.transform());
    // The decals cover the lower body up to the windows, a hair outside the paint.
    const float bandH = std::max(0.6f, lowestWindowBottom(spec) - 0.06f - (kLiveryBodyFloor + 0.3f));
    const float y = kLiveryBodyFloor + 0.3f + bandH * 0.5f;
    for (size_t k = 0; k < patterns.size(); ++k) {
        kb::GameObject& pattern = rt.createObject("Pattern" + std::to_string(k), &root.transform());
        if (patterns[k].kind != LiveryKind::Plain) {
            auto decal = std::make_shared<kb::Material>("Livery " + patterns[k].name, kb::Color::white());
            // Accent shapes on a clear ground, so the body colour shows between them:
            // white over the pattern's garage colour, or near-black where that is light.
            const kb::Color under = k < spec.patternColors.size() ? spec.patternColors[k] : spec.body;
            const float light = 0.2126f * under.r + 0.7152f * under.g + 0.0722f * under.b;
            const kb::Color accent = light > 0.6f ? kb::Color(0.1f, 0.11f, 0.13f, 0.92f) : kb::Color(1, 1, 1, 0.92f);
            decal->mainTexture = kb::textures::livery(liveryTexture(patterns[k].kind), kb::Color(accent.r, accent.g, accent.b, 0),
                                                      accent);
            decal->textureScale = {spec.length / 4.f, 1.f};
            decal->shading = kb::ShadingMode::Transparent;
            for (int side = -1; side <= 1; side += 2) {
                kb::GameObject& d = rt.createObject(side < 0 ? "DecalLeft" : "DecalRight", &pattern.transform());
                d.transform().setLocalPosition({side * (spec.width * 0.5f + 0.015f), y, 0});
                // One-sided, facing out: from the seat panel's interior view it does not show through the side.
                d.transform().setLocalEulerAngles({0, side < 0 ? 90.f : -90.f, 0});
                d.addComponent<kb::MeshRenderer>(kb::primitives::quad({spec.length - 0.6f, bandH}), decal).castShadows = false;
            }
        }
        pattern.setActive(false);
        out.push_back(pattern);
    }
    return out;
}

}  // namespace content
