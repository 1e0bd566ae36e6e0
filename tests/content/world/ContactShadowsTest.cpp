// Contact shadows: soft patches that lie flat and face up, dark at the core
// and clear at the rim, under every person, bus, tree and building, shown
// only at the graphics-quality levels that draw shadows.

#include <gtest/gtest.h>

#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/world/Characters.h"
#include "content/world/ContactShadows.h"
#include "content/world/GroundShadow.h"
#include "platform/app/Application.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace {

using content::ShadowStrength;

/// The alpha the shared material gives a vertex.
float alphaAt(const kb::Mesh& mesh, size_t vertex) {
    // Binds a reference into the shared material instead of copying the texture for each vertex.
    const kb::Texture& t = *content::contactShadowMaterial()->mainTexture;
    const kb::Vec2 uv = mesh.uvs.at(vertex);
    // Takes the nearest texel without filtering. A coordinate of exactly 1 would index one past
    // the edge, so it is clamped: at a width of 64, u = 1 gives 64 and then 63. V runs upward
    // while rows are counted from the top, hence 1 - v.
    return t.pixel(std::min(static_cast<int>(uv.x * t.width), t.width - 1),
                   std::min(static_cast<int>((1.f - uv.y) * t.height), t.height - 1)).a;
}

TEST(ContactShadows, ASoftRectLiesFlatFacesUpAndFadesFromItsCoreToItsRim) {
    struct Case {
        kb::Vec2 half;
        float yaw, spread;
        bool filled;
    };
    // Between them the cases cover filled and unfilled patches, a turned one, and one whose spread
    // is larger than its half size.
    for (const Case& c : {Case{{1.3f, 6.f}, 0, 0.8f, true}, Case{{5.f, 8.f}, 33, 3.f, false}, Case{{0.2f, 0.12f}, 0, 0.28f, true}}) {
        kb::Mesh mesh;
        const kb::Vec3 centre{10, 0.9f, -4};
        content::addSoftRect(mesh, centre, c.half, c.yaw, c.spread, ShadowStrength::Dark, c.filled);
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        ASSERT_FALSE(mesh.indices.empty());
        // Each starts at the value that fails its check, so a mesh without core vertices or
        // without outer ones cannot pass by default.
        float coreAlpha = 0, rimAlpha = 1, reach = 0;
        // Undoing the yaw brings vertices back to the rectangle's own axes, where half.x bounds x
        // and half.y bounds z.
        const kb::Quat back = glm::inverse(kb::eulerToQuat({0, c.yaw, 0}));
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const kb::Vec3 local = back * (mesh.positions[i] - centre);
            EXPECT_NEAR(local.y, 0.f, 1e-5f);
            // The small margin keeps vertices on the core's edge inside it despite rounding from
            // the turn there and back.
            const bool core = std::fabs(local.x) <= c.half.x + 1e-4f && std::fabs(local.z) <= c.half.y + 1e-4f;
            (core ? coreAlpha : rimAlpha) = core ? std::max(coreAlpha, alphaAt(mesh, i)) : std::min(rimAlpha, alphaAt(mesh, i));
            // How far a vertex lies beyond the core on either axis; for a half width of 1.3 and a
            // spread of 0.8, the outermost x is 2.1.
            reach = std::max(reach, std::max(std::fabs(local.x) - c.half.x, std::fabs(local.z) - c.half.y));
        }
        EXPECT_GT(coreAlpha, 0.4f);
        EXPECT_LT(rimAlpha, 0.02f);
        EXPECT_NEAR(reach, c.spread, 1e-3f);
        // Every triangle faces up, wound as the city's ground is (see MeshTiles).
        for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            const kb::Vec3 &a = mesh.positions[mesh.indices[k]], &b = mesh.positions[mesh.indices[k + 1]],
                           &d = mesh.positions[mesh.indices[k + 2]];
            // Zero is accepted, so triangles without area pass.
            EXPECT_GE(glm::cross(b - a, d - a).y, 0.f);
        }
    }
}

TEST(ContactShadows, PeopleAndBusesCarryOneThatTheLowQualityLevelsSwitchOff) {
    kb::Runtime rt;
    kb::GameObject& person = content::buildCharacter(rt, nullptr, 5, "Person");
    kb::GameObject* bus = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        bus = content::buildBus(rt, content::shippedBuses().at(0)).root.get();
    }
    ASSERT_TRUE(bus);
    std::vector<kb::MeshRenderer*> shadows;
    for (kb::GameObject* o : {&person, bus}) {
        int found = 0;
        for (auto* s : o->getComponentsInChildren<content::GroundShadow>()) {
            // Fatal on failure, since the lines below dereference the renderer.
            ASSERT_TRUE(s->shadow) << o->name();
            EXPECT_EQ(s->shadow->material(), content::contactShadowMaterial().get());
            shadows.push_back(s->shadow.get());
            ++found;
        }
        EXPECT_EQ(found, 1) << o->name();
    }
    auto& app = rt.get<kb::Application>();
    // The order moves both up and down across the levels, so shadows must switch off as well as
    // on. A frame runs after each change before the renderers are checked.
    for (int level : {3, 0, 1, 2, 5}) {
        app.setQualityLevel(level);
        rt.advanceFrame(1.0 / 60.0);
        for (auto* r : shadows) EXPECT_EQ(r->enabled(), level >= content::kShadowsFromQuality) << "quality " << level;
    }
    // A person made while shadows are off starts without one.
    app.setQualityLevel(0);
    // The component and its renderer must still exist with shadows off, the renderer merely
    // disabled.
    kb::GameObject& late = content::buildCharacter(rt, nullptr, 6, "Late");
    rt.advanceFrame(1.0 / 60.0);
    EXPECT_FALSE(late.getComponentInChildren<content::GroundShadow>()->shadow->enabled());
}

}  // namespace
