#include "content/levels/HazardBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "level/LandSlidingTrigger.h"
#include "level/LevelFailController.h"
#include "passengers/AddXp.h"
#include "passengers/MinusXp.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"

namespace content {

namespace {

constexpr float kHazardPaintLift = 0.02f;  // road paint sits just above the asphalt
constexpr float kRockRadius = 0.6f;
constexpr float kRockMass = 500.f;
constexpr float kBankTilt = 30.f;    // degrees the rock bank falls towards the road
constexpr float kBankLength = 10.f;  // metres of slope from top to foot

kb::MaterialPtr paint(const std::string& name, const kb::Color& a, const kb::Color& b) {
    auto m = std::make_shared<kb::Material>(name, kb::Color::white());
    m->mainTexture = kb::textures::stripes(a, b, 6, false, 64);
    return m;
}

kb::GameObject& zone(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const LevelHazard& h) {
    kb::GameObject& go = rt.createObject(name, &parent);
    go.transform().setPosition(h.position);
    go.addComponent<kb::BoxCollider>(kb::Vec3(0, h.size.y * 0.5f, 0), h.size).setTrigger(true);
    return go;
}

void roadPatch(kb::Runtime& rt, kb::GameObject& zoneObject, const LevelHazard& h, kb::MaterialPtr material) {
    kb::GameObject& patch = rt.createObject("Paint", &zoneObject.transform());
    patch.transform().setLocalPosition({0, kHazardPaintLift, 0});
    patch.addComponent<kb::MeshRenderer>(kb::primitives::plane({h.size.x, h.size.z}), std::move(material)).castShadows = false;
}

void buildLandslide(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const LevelHazard& h) {
    kb::GameObject& trigger = zone(rt, parent, name, h);
    auto& slide = trigger.addComponent<kerbside::LandSlidingTrigger>();

    // The bank under the rocks leans down towards the trigger (the road).
    kb::Vec3 centre{0};
    for (const kb::Vec3& r : h.rocks) centre += r;
    centre /= static_cast<float>(h.rocks.size());
    // The trigger lies across the road, so the road runs across its longer
    // side: the bank falls along that side, towards the trigger.
    kb::Vec3 toRoad = h.size.x >= h.size.z ? kb::Vec3(h.position.x - centre.x, 0, 0) : kb::Vec3(0, 0, h.position.z - centre.z);
    const float yaw = glm::length(toRoad) > 1e-3f ? std::atan2(toRoad.x, toRoad.z) * kb::kRadToDeg : 0.f;
    float spread = 4.f;
    for (const kb::Vec3& r : h.rocks) spread = std::max(spread, 2.f * glm::length(kb::Vec3(r.x - centre.x, 0, r.z - centre.z)) + 3.f);
    // spread: the bank's width along the road, enough for every rock
    kb::GameObject& bank = rt.createObject(name + "Bank", &parent);
    bank.setTag("GroundCollider");  // it is the ground beside the road
    // The bank's top passes just under the rocks and runs on down past the
    // verge's edge, so released rocks roll off it onto the pavement and the road.
    const kb::Quat tilt = kb::eulerToQuat({kBankTilt, yaw, 0});  // pitched down along the way to the road
    const kb::Vec3 bankSize{spread, 3.f, kBankLength};
    const kb::Vec3 topUnderRocks = centre - kb::Vec3(0, kRockRadius + 0.5f, 0);
    bank.transform().setPosition(topUnderRocks + tilt * kb::Vec3(0, -bankSize.y * 0.5f, kBankLength * 0.25f));
    bank.transform().setRotation(tilt);
    bank.addComponent<kb::BoxCollider>(kb::Vec3(0), bankSize);
    bank.addComponent<kb::MeshRenderer>(kb::primitives::box(bankSize),
                                        std::make_shared<kb::Material>("RockBank", kb::Color::rgb8(120, 104, 84)));

    auto rock = std::make_shared<kb::Material>("Rock", kb::Color::rgb8(110, 106, 100));
    for (size_t i = 0; i < h.rocks.size(); ++i) {
        kb::GameObject& stone = rt.createObject(name + "Rock" + std::to_string(i), &parent);
        stone.transform().setPosition(h.rocks[i]);
        const float r = kRockRadius * (0.8f + 0.15f * static_cast<float>(i % 3));
        stone.addComponent<kb::MeshRenderer>(kb::primitives::sphere(r, 10, 7), rock);
        stone.addComponent<kb::SphereCollider>(r);
        auto& body = stone.addComponent<kb::Rigidbody>(kRockMass);
        body.setKinematic(true);  // resting on the bank until the slide
        slide.Stone.push_back(body);
    }
}

}  // namespace

void buildHazards(kb::Runtime& rt, const LevelData& level, kb::Transform& parent) {
    for (size_t i = 0; i < level.hazards.size(); ++i) {
        const LevelHazard& h = level.hazards[i];
        const std::string n = std::to_string(i);
        switch (h.kind) {
            case LevelHazard::Kind::MoodReward: {
                kb::GameObject& z = zone(rt, parent, "RewardZone" + n, h);
                z.addComponent<kerbside::AddXp>();
                roadPatch(rt, z, h, paint("RewardPaint", kb::Color::rgb8(70, 170, 90), kb::Color::rgb8(120, 210, 130)));
                break;
            }
            case LevelHazard::Kind::MoodPenalty: {
                kb::GameObject& z = zone(rt, parent, "PenaltyZone" + n, h);
                z.addComponent<kerbside::MinusXp>();
                roadPatch(rt, z, h, paint("RoughRoad", kb::Color::rgb8(70, 58, 48), kb::Color::rgb8(110, 92, 70)));
                break;
            }
            case LevelHazard::Kind::Fail: {
                // A closed road: striped barriers across it and a trigger behind them.
                kb::GameObject& z = zone(rt, parent, "ClosedRoad" + n, h);
                z.addComponent<kerbside::LevelFailController>();
                kb::GameObject& barrier = rt.createObject("Barrier", &z.transform());
                barrier.transform().setLocalPosition({0, 0.6f, 0});
                barrier.addComponent<kb::MeshRenderer>(
                    kb::primitives::box({h.size.x, 0.3f, 0.2f}),
                    paint("ClosedStripes", kb::Color::rgb8(220, 40, 30), kb::Color::rgb8(245, 245, 245)));
                break;
            }
            case LevelHazard::Kind::Landslide: buildLandslide(rt, parent, "Landslide" + n, h); break;
            case LevelHazard::Kind::Puncture:
            case LevelHazard::Kind::Barrier:
            case LevelHazard::Kind::Gate:
            case LevelHazard::Kind::Bollards: break;  // road furniture: StationBuilder
        }
    }
}

}  // namespace content
