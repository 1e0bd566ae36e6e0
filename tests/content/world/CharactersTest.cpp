// The city's people as built for a level: one draw per figure, standing on its
// feet at a person's height, dressed from the shared palette so that neighbours
// differ in their clothes.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "content/world/Characters.h"
#include "content/world/ContactShadows.h"
#include "content/world/WalkCycle.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace {

/// The colour a vertex's uv picks from the renderer's texture.
kb::Color colourAt(const kb::MeshRenderer& r, size_t vertex) {
    const kb::Texture& t = *r.material()->mainTexture;
    const kb::Vec2 uv = r.mesh->uvs.at(vertex);
    return t.pixel(static_cast<int>(uv.x * t.width), static_cast<int>((1.f - uv.y) * t.height));
}

TEST(Characters, EachPersonIsOneFigureOnItsFeetInItsOwnClothes) {
    kb::Runtime rt;
    std::set<std::tuple<int, int, int>> tops, bottoms;
    for (int variant = 0; variant < 12; ++variant) {
        kb::GameObject& person = content::buildCharacter(rt, nullptr, variant, "Person");
        // One figure, and its soft shadow on the ground (drawn in their own batch).
        std::vector<kb::MeshRenderer*> renderers;
        for (auto* r : person.getComponentsInChildren<kb::MeshRenderer>())
            if (r->material() != content::contactShadowMaterial().get()) renderers.push_back(r);
        ASSERT_EQ(renderers.size(), 1u) << "variant " << variant;
        const kb::MeshRenderer& r = *renderers.front();
        ASSERT_TRUE(r.material() && r.material()->mainTexture);
        ASSERT_EQ(r.mesh->uvs.size(), r.mesh->positions.size());

        auto [lo, hi] = r.mesh->bounds();
        EXPECT_NEAR(lo.y, 0.f, 0.03f) << "feet on the ground";
        EXPECT_GT(hi.y, 1.55f);
        EXPECT_LT(hi.y, 1.95f);
        EXPECT_LT(hi.x - lo.x, 0.8f) << "no wider than a person";

        // The highest point is hair, the lowest shoes: neither is see-through, and
        // the chest (halfway up, at the front) is the top's colour.
        size_t top = 0, bottom = 0, chest = 0;
        float chestFront = -1e9f;
        for (size_t i = 0; i < r.mesh->positions.size(); ++i) {
            const kb::Vec3& p = r.mesh->positions[i];
            if (p.y > r.mesh->positions[top].y) top = i;
            if (p.y < r.mesh->positions[bottom].y) bottom = i;
            if (std::fabs(p.y - 1.15f) < 0.1f && std::fabs(p.x) < 0.1f && p.z > chestFront) chestFront = p.z, chest = i;
        }
        EXPECT_GT(colourAt(r, top).a, 0.99f);
        const kb::Color shirt = colourAt(r, chest);
        tops.insert({int(shirt.r * 255), int(shirt.g * 255), int(shirt.b * 255)});
        const kb::Color shoes = colourAt(r, bottom);
        bottoms.insert({int(shoes.r * 255), int(shoes.g * 255), int(shoes.b * 255)});
    }
    EXPECT_GE(tops.size(), 5u) << "twelve people in a handful of tops";
    EXPECT_GE(bottoms.size(), 3u);
}

/// How far forward (+z) the shoes on one side reach in a pose.
float toeReach(const kb::Mesh& mesh, float side) {
    float reach = -1e9f;
    for (const kb::Vec3& p : mesh.positions)
        if (p.y < 0.12f && p.x * side > 0) reach = std::max(reach, p.z);
    return reach;
}

TEST(Characters, WalkersStepWithTheGroundTheyCoverAndStandWhenTheyStop) {
    kb::Runtime rt;
    kb::GameObject& person = content::buildCharacter(rt, nullptr, 3, "Walker");
    auto* walk = person.getComponent<content::WalkCycle>();
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->poses.size(), 5u);
    const kb::MeshRenderer& body = *walk->body;
    // The first pose has the left foot forward, the last the right, the middle stands.
    EXPECT_GT(toeReach(*walk->poses.front(), -1) - toeReach(*walk->poses.front(), 1), 0.3f);
    EXPECT_GT(toeReach(*walk->poses.back(), 1) - toeReach(*walk->poses.back(), -1), 0.3f);
    EXPECT_NEAR(toeReach(*walk->poses[2], 1), toeReach(*walk->poses[2], -1), 1e-4f);

    // Walking at 1.4 m/s, moved only on the frames where a physics step would fall.
    std::set<int> shown;
    int changes = 0, last = -1;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 6 != 5) person.transform().setPosition(person.transform().position() + kb::Vec3(0, 0, 1.4f / 50.f));
        rt.advanceFrame(1.0 / 60.0);
        EXPECT_EQ(body.mesh, walk->poses[static_cast<size_t>(walk->pose())]);
        shown.insert(walk->pose());
        if (walk->pose() != last) ++changes, last = walk->pose();
    }
    EXPECT_EQ(shown.size(), 5u) << "every pose of the stride";
    EXPECT_GE(changes, 12) << "two seconds of walking are about four steps";

    // A jump (placed elsewhere) is no walk; standing still brings the feet together.
    person.transform().setPosition({50, 0, 50});
    for (int frame = 0; frame < 30; ++frame) rt.advanceFrame(1.0 / 60.0);
    EXPECT_EQ(walk->pose(), 2);
    EXPECT_EQ(body.mesh, walk->poses[2]);
}

}  // namespace

TEST(Characters, ARunThatDrawsNothingMakesThePersonButNoFigureMeshes) {
    kb::Runtime drawn, headless;
    headless.setPresenting(false);
    kb::GameObject& a = content::buildCharacter(drawn, nullptr, 3, "Person");
    kb::GameObject& b = content::buildCharacter(headless, nullptr, 3, "Person");
    // The same objects and components, the walker's agent included.
    std::function<void(const kb::GameObject&, std::vector<std::string>&)> shape =
        [&shape](const kb::GameObject& o, std::vector<std::string>& out) {
            for (const auto& c : o.components()) out.push_back(o.name() + ":" + std::string(c->typeName()));
            for (const kb::Transform* t : o.transform().children()) shape(t->gameObject(), out);
        };
    std::vector<std::string> shapeA, shapeB;
    shape(a, shapeA);
    shape(b, shapeB);
    EXPECT_GE(shapeA.size(), 6u);  // agent, walk, animator, body, shadow and its patch
    EXPECT_EQ(shapeA, shapeB);
    const auto* walkA = a.getComponent<content::WalkCycle>();
    const auto* walkB = b.getComponent<content::WalkCycle>();
    ASSERT_TRUE(walkA && walkB && walkA->body && walkB->body);
    EXPECT_EQ(walkA->poses.size(), 5u);
    EXPECT_TRUE(walkB->poses.empty());
    EXPECT_FALSE(walkA->body->mesh->indices.empty());
    EXPECT_TRUE(walkB->body->mesh->indices.empty());
    EXPECT_EQ(walkA->body->mesh->name, walkB->body->mesh->name);
}
