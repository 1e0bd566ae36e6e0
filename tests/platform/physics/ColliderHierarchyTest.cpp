// Static colliders deep in a hierarchy (the city hangs every building under
// one root): whatever moves, turns, scales or re-parents an ancestor moves the
// collider with it on the next step, and again on every later change.

#include <functional>

#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace {

class ColliderHierarchy : public kbtest::PhysicsFixture {};

// Where a vertical line through (x, z) first meets something, or a miss.
struct Probe {
    bool hit = false;
    float top = 0;
};

TEST_F(ColliderHierarchy, StaticCollidersFollowEveryChangeAboveThem) {
    struct Case {
        const char* change;
        std::function<void(kb::Transform& root, kb::Transform& block, kb::Transform& other)> apply;
        float x, z;     // where the wall's centre ends up
        float halfSize;
    };
    const Case cases[] = {
        {"root moved", [](auto& root, auto&, auto&) { root.setPosition({20, 0, 0}); }, 20, 10, 1},
        {"block turned", [](auto&, auto& block, auto&) { block.setLocalEulerAngles({0, 90, 0}); }, 10, 0, 1},
        {"root scaled", [](auto& root, auto&, auto&) { root.setLocalScale({2, 2, 2}); }, 0, 20, 2},
        {"block re-parented", [](auto&, auto& block, auto& other) { block.setParent(&other, false); }, 0, -30, 1},
        {"root re-parented", [](auto& root, auto&, auto& other) { root.setParent(&other, false); }, 0, -30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        kb::Runtime rt;
        auto& root = rt.createObject("City").transform();
        auto& block = rt.createObject("Block", &root).transform();
        auto& other = rt.createObject("Other").transform();
        other.setPosition({0, 0, -40});
        {
            kb::Runtime::BuildScope scope(rt);
            auto& wall = rt.createObject("Wall", &block);
            wall.transform().setLocalPosition({0, 0, 10});
            wall.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2));
        }
        auto& world = rt.get<kb::PhysicsWorld>();
        auto probe = [&](float x, float z) {
            kb::RaycastHit hit;
            Probe p;
            p.hit = world.lineCast({x, 50, z}, {x, -50, z}, hit);
            p.top = hit.point.y;
            return p;
        };
        rt.advanceFrame(kStep);
        ASSERT_TRUE(probe(0, 10).hit);

        c.apply(root, block, other);
        rt.advanceFrame(kStep);
        EXPECT_FALSE(probe(0, 10).hit) << "still at its first place";
        Probe now = probe(c.x, c.z);
        ASSERT_TRUE(now.hit) << "not at its new place";
        EXPECT_NEAR(now.top, c.halfSize, 1e-3f);
        EXPECT_TRUE(probe(c.x + c.halfSize - 0.1f, c.z).hit) << "the wall's size";
        EXPECT_FALSE(probe(c.x + c.halfSize + 0.1f, c.z).hit);

        // A later change at the top moves it again.
        block.root().translate({0, 5, 0});
        rt.advanceFrame(kStep);
        EXPECT_NEAR(probe(c.x, c.z).top, 5 + c.halfSize, 1e-3f);
    }
}

// A collider taken from one tree into another follows its new top, also
// once its old top is gone.
TEST_F(ColliderHierarchy, AColliderMovedToAnotherTreeFollowsItsNewTop) {
    auto& oldTop = rt.createObject("Old block");
    auto& newTop = rt.createObject("New block");
    newTop.transform().setPosition({0, 0, 30});
    kb::GameObject* sign = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        sign = &rt.createObject("Sign", &oldTop.transform());
        sign->addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2));
    }
    steps(1);
    sign->transform().setParent(&newTop.transform(), false);
    rt.destroy(oldTop);
    steps(1);
    newTop.transform().setPosition({40, 0, 30});
    steps(1);
    kb::RaycastHit hit;
    EXPECT_FALSE(world().lineCast({0, 50, 30}, {0, -50, 30}, hit)) << "left behind";
    ASSERT_TRUE(world().lineCast({40, 50, 30}, {40, -50, 30}, hit));
    EXPECT_EQ(hit.collider.get(), sign->getComponent<kb::Collider>());
}

}  // namespace
