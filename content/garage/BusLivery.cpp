#include "content/garage/BusLivery.h"

#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"

namespace content {

namespace {

constexpr float kBodyFloor = 0.45f;  // as the bus templates build the body

kb::textures::LiveryPattern textureOf(LiveryKind kind) {
    switch (kind) {
        case LiveryKind::Stripes: return kb::textures::LiveryPattern::TwinStripes;
        case LiveryKind::Wave: return kb::textures::LiveryPattern::Wave;
        case LiveryKind::Chevrons: return kb::textures::LiveryPattern::Chevrons;
        case LiveryKind::Chequers: return kb::textures::LiveryPattern::Checker;
        case LiveryKind::Plain: break;
    }
    return kb::textures::LiveryPattern::Plain;
}

}  // namespace

std::vector<kb::Handle<kb::GameObject>> addLiveryObjects(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec,
                                                         const std::vector<PatternItem>& patterns) {
    std::vector<kb::Handle<kb::GameObject>> out;
    kb::GameObject& root = rt.createObject("Liveries", &bus.transform());
    // The decals cover the lower body, under the window band, a hair outside the paint.
    const float bandH = std::max(0.6f, spec.height - kBodyFloor - 1.3f);
    const float y = kBodyFloor + 0.3f + bandH * 0.5f;
    for (size_t k = 0; k < patterns.size(); ++k) {
        kb::GameObject& pattern = rt.createObject("Pattern" + std::to_string(k), &root.transform());
        if (patterns[k].kind != LiveryKind::Plain) {
            auto decal = std::make_shared<kb::Material>("Livery " + patterns[k].name, kb::Color::white());
            // Accent shapes on a clear ground, so the body colour shows between them.
            decal->mainTexture = kb::textures::livery(textureOf(patterns[k].kind), kb::Color(1, 1, 1, 0),
                                                      kb::Color(1, 1, 1, 0.92f));
            decal->textureScale = {spec.length / 4.f, 1.f};
            decal->shading = kb::ShadingMode::Transparent;
            for (int side = -1; side <= 1; side += 2) {
                kb::GameObject& d = rt.createObject(side < 0 ? "DecalLeft" : "DecalRight", &pattern.transform());
                d.transform().setLocalPosition({side * (spec.width * 0.5f + 0.015f), y, 0});
                d.addComponent<kb::MeshRenderer>(kb::primitives::box({0.005f, bandH, spec.length - 0.6f}), decal).castShadows =
                    false;
            }
        }
        pattern.setActive(false);
        out.push_back(pattern);
    }
    return out;
}

}  // namespace content
