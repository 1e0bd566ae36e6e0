/*
 * Places lamps along the city's segments, alternating between the two sides of the road. A lamp is
 * a post object with box parts as children; its lit head and pool of light start inactive and are
 * handed to the NightLights component on the root. Materials and meshes are created once and
 * shared by all lamps, so changing one changes it for the whole city.
 */
#include "content/world/StreetLights.h"

#include <cmath>
#include <memory>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "world/NightLights.h"

namespace content {

namespace {

constexpr float kLampSpacing = 45.f;    // metres between lamps along a road
constexpr float kClearOfEnds = 16.f;  // no lamp in a junction's mouth
constexpr float kPoleHeight = 6.f;
constexpr float kReach = 1.6f;        // arm from the pole over the road

}  // namespace

kb::GameObject& buildStreetLights(kb::Runtime& rt, const CityMap& city, kb::Transform* parent) {
    kb::GameObject& root = rt.createObject("StreetLights", parent);
    auto& night = root.addComponent<kerbside::NightLights>();

    auto metal = std::make_shared<kb::Material>("Lamp Post", kb::Color::rgb8(58, 62, 68));
    auto lamp = std::make_shared<kb::Material>("Lamp Head", kb::Color::rgb8(200, 200, 190));
    auto lit = std::make_shared<kb::Material>("Lamp Lit", kb::Color::rgb8(255, 225, 160));
    lit->shading = kb::ShadingMode::Unlit;
    auto pool = std::make_shared<kb::Material>("Lamp Pool", kb::Color(1.f, 0.85f, 0.55f, 0.5f));
    pool->mainTexture = kb::textures::glow();
    pool->shading = kb::ShadingMode::Transparent;
    pool->emission = kb::Color(0.45f, 0.36f, 0.2f);
    const kb::MeshPtr pole = kb::primitives::box({0.16f, kPoleHeight, 0.16f});
    const kb::MeshPtr arm = kb::primitives::box({0.1f, 0.1f, kReach});
    const kb::MeshPtr head = kb::primitives::box({0.35f, 0.14f, 0.6f});
    const kb::MeshPtr litHead = kb::primitives::box({0.37f, 0.13f, 0.62f});
    const kb::MeshPtr poolMesh = kb::primitives::box({9.f, 0.005f, 9.f});

    int n = 0;
    for (const RoadSegment& seg : city.segments) {
        const RoadNode* a = city.node(seg.from);
        const RoadNode* b = city.node(seg.to);
        if (!a || !b) continue;
        const kb::Vec3 along = b->position - a->position;
        const float length = glm::length(along);
        if (length < 2 * kClearOfEnds) continue;
        const kb::Vec3 dir = along / length;
        const kb::Vec3 right{dir.z, 0, -dir.x};
        // With an 8 m road and a 3 m pavement the pole stands 6.4 m from the centre line, 0.6 m
        // inside the pavement's outer edge.
        const float back = seg.width * 0.5f + city.pavementWidth - 0.6f;
        // On a 100 m segment lamps stand at 16 m and 61 m; the next, at 106 m, is past the limit
        // of 84 m. n runs on across segments, so the sides keep alternating from one segment to
        // the next.
        for (float s = kClearOfEnds; s <= length - kClearOfEnds; s += kLampSpacing, ++n) {
            const float side = n % 2 == 0 ? 1.f : -1.f;
            const kb::Vec3 foot = a->position + dir * s + right * (side * back) + kb::Vec3(0, city.kerbHeight, 0);
            kb::GameObject& post = rt.createObject("Lamp", &root.transform());
            post.transform().setPosition(foot);
            // The arm reaches toward the road.
            post.transform().setRotation(kb::lookRotation(-right * side));
            auto place = [&](const char* name, const kb::Vec3& at, const kb::MeshPtr& mesh, const kb::MaterialPtr& mat) -> kb::GameObject& {
                kb::GameObject& part = rt.createObject(name, &post.transform());
                part.transform().setLocalPosition(at);
                part.addComponent<kb::MeshRenderer>(mesh, mat);
                return part;
            };
            place("Pole", {0, kPoleHeight * 0.5f, 0}, pole, metal);
            place("Arm", {0, kPoleHeight - 0.05f, kReach * 0.5f}, arm, metal);
            place("Head", {0, kPoleHeight - 0.16f, kReach}, head, lamp);
            // Slightly wider and longer than the grey head and 1 cm lower, so it covers the sides
            // and shows 5 mm below the underside instead of sharing surfaces with it.
            kb::GameObject& glow = place("Lit", {0, kPoleHeight - 0.17f, kReach}, litHead, lit);
            // Taking off the kerb height brings the pool from the pavement down to 3 cm above road
            // level, centred 3.6 m out from the pole.
            kb::GameObject& light = place("Pool", {0, 0.03f - city.kerbHeight, kReach + 2.f}, poolMesh, pool);
            glow.setActive(false);
            light.setActive(false);
            night.glows.push_back(glow);
            night.glows.push_back(light);
        }
    }
    return root;
}

}  // namespace content
