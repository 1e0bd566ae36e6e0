// Line casts: nearest hit with point, distance and collider; layer masks;
// triggers skipped unless asked for; colliders found before any step.

#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestKit.h"

namespace {

// Places boxes and a sphere at known distances, casts lines through them and checks which collider
// is named and where it was hit. Most expected values follow from a shape's centre less its half
// size. The casts run straight after the objects are built, except where a body with a child
// collider is stepped once first.
class LineCasts : public kbtest::PhysicsFixture {};

TEST_F(LineCasts, ReportsTheNearestColliderAlongTheLine) {
    auto& nearBox = box("Near", {0, 0, 5}, {2, 2, 2});
    box("Far", {0, 0, 10}, {2, 2, 2});
    kb::RaycastHit hit;
    ASSERT_TRUE(world().lineCast({0, 0, 0}, {0, 0, 20}, hit)) << "found without a step";
    EXPECT_EQ(hit.collider.get(), nearBox.getComponent<kb::Collider>());
    EXPECT_NEAR(hit.point.z, 4.f, 1e-3f);
    // The distance is a length and not a fraction of the line: the near face lies at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);

    EXPECT_FALSE(world().lineCast({0, 0, 0}, {0, 0, 3.9f}, hit)) << "stops short of the box";
    EXPECT_FALSE(world().lineCast({5, 0, 0}, {5, 0, 20}, hit)) << "passes beside both";
}

TEST_F(LineCasts, LayerMaskAndTriggersFilterWhatCounts) {
    // The front faces lie at z 2, 5 and 8, so when one box is filtered out, the next one behind it
    // is hit.
    auto& ghost = box("Ghost", {0, 0, 3}, {2, 2, 2}, 0, true);
    auto& glass = box("Glass", {0, 0, 6}, {2, 2, 2});
    glass.setLayer(8);
    auto& wall = box("Wall", {0, 0, 9}, {2, 2, 2});
    kb::RaycastHit hit;
    ASSERT_TRUE(world().lineCast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_EQ(hit.collider.get(), glass.getComponent<kb::Collider>()) << "the trigger is skipped";
    ASSERT_TRUE(world().lineCast({0, 0, 0}, {0, 0, 20}, ~(1 << 8), hit));
    EXPECT_EQ(hit.collider.get(), wall.getComponent<kb::Collider>()) << "layer 8 is masked out";
    ASSERT_TRUE(world().lineCast({0, 0, 0}, {0, 0, 20}, kb::kAllLayers, hit, kb::TriggerQuery::Collide));
    EXPECT_EQ(hit.collider.get(), ghost.getComponent<kb::Collider>());

    kb::LineCastOptions skipGlass;
    skipGlass.ignore = &glass;
    ASSERT_TRUE(world().lineCast({0, 0, 0}, {0, 0, 20}, skipGlass, hit));
    EXPECT_EQ(hit.collider.get(), wall.getComponent<kb::Collider>());
}

TEST_F(LineCasts, NamesTheChildColliderOfABody) {
    auto& body = rt.createObject("Body");
    kb::Collider* head = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        // Kinematic, so the step below does not let the body fall and carry the head off the line
        // at y 2.
        body.addComponent<kb::Rigidbody>(10.f).setKinematic(true);
        body.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(1));
        auto& h = rt.createObject("Head", &body.transform());
        h.transform().setLocalPosition({0, 2, 0});
        head = &h.addComponent<kb::SphereCollider>(0.5f);
    }
    steps(1);
    kb::RaycastHit hit;
    // At y 2 the line passes above the body's own box, which ends at 0.5, and meets the sphere at
    // x -0.5.
    ASSERT_TRUE(world().lineCast({-5, 2, 0}, {5, 2, 0}, hit));
    EXPECT_EQ(hit.collider.get(), head);
    EXPECT_EQ(hit.rigidbody.get(), body.getComponent<kb::Rigidbody>());
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
}

}  // namespace
