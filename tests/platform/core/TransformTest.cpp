// World and local poses, parent changes that keep or reset the world pose,
// world poses that follow every change above them, Euler helpers and random
// draws.

#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace {

// Checks the pose arithmetic of a transform hierarchy, the rotation helpers and the seeded random
// generator. Poses are compared component by component within a small tolerance, since composing
// rotations and scales leaves rounding errors. The hierarchy tests build small object trees in a
// runtime, change one ancestor and compare a descendant's world pose with values worked out by
// hand. In those tests the order matters: a pose is read before the change and again after it, so
// that a cached value which was not refreshed shows up. Forward is +z, and a yaw of 90 degrees
// turns it to +x.
void expectNear(const kb::Vec3& a, const kb::Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ParentChangesKeepOrResetTheWorldPose) {
    kb::Runtime rt;
    auto& parent = rt.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& a = rt.createObject("A");
    a.transform().setPosition({0, 1, 0});

    // Keeping the world pose means that the local pose has to absorb the parent's: under a parent
    // scaled by 2, a world scale of 1 needs a local scale of 0.5.
    a.transform().setParent(&parent.transform(), true);
    expectNear(a.transform().position(), {0, 1, 0});
    expectNear(a.transform().lossyScale(), {1, 1, 1});

    auto& b = rt.createObject("B");
    // Set while b has no parent; the later call with false keeps these local numbers and reads
    // them in the parent's space.
    b.transform().setLocalPosition({0, 0, 1});
    b.transform().setParent(&parent.transform(), false);
    expectNear(b.transform().position(), {12, 0, 0});  // +z turned to +x, scaled by 2
    expectNear(b.transform().forward(), {1, 0, 0});
    expectNear(b.transform().inverseTransformPoint(b.transform().position()), {0, 0, 0});

    // Without a parent, local and world space are the same, so the kept world position reads back
    // as the local one.
    b.transform().setParent(nullptr, true);
    expectNear(b.transform().localPosition(), {12, 0, 0});
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().child(5), nullptr);
}

// A grandchild's world pose, read before a change above it, must follow the
// change through every setter and re-parenting (its world pose is cached).
TEST(Transform, WorldPoseFollowsEveryChangeAboveIt) {
    // One change and the world pose that C, the grandchild, must have after it. The scale is a
    // single number because the cases scale all axes alike.
    struct Case {
        const char* change;
        std::function<void(kb::Transform& a, kb::Transform& b, kb::Transform& d)> apply;
        kb::Vec3 position, forward;
        float scale;
    };
    // Expected values start from A and B at the origin, C one unit ahead of B, and D at height 10.
    // Scaling A by 3, for example, carries C from (0, 0, 1) to (0, 0, 3) and gives it scale 3.
    const Case cases[] = {
        {"A.setPosition", [](auto& a, auto&, auto&) { a.setPosition({5, 0, 0}); }, {5, 0, 1}, {0, 0, 1}, 1},
        {"A.setLocalPosition", [](auto& a, auto&, auto&) { a.setLocalPosition({0, 2, 0}); }, {0, 2, 1}, {0, 0, 1}, 1},
        {"B.setLocalRotation", [](auto&, auto& b, auto&) { b.setLocalRotation(kb::eulerToQuat({0, 90, 0})); },
         {1, 0, 0}, {1, 0, 0}, 1},
        {"B.setRotation", [](auto&, auto& b, auto&) { b.setRotation(kb::eulerToQuat({0, 90, 0})); }, {1, 0, 0},
         {1, 0, 0}, 1},
        {"A.setEulerAngles", [](auto& a, auto&, auto&) { a.setEulerAngles({0, 180, 0}); }, {0, 0, -1}, {0, 0, -1}, 1},
        {"B.setLocalEulerAngles", [](auto&, auto& b, auto&) { b.setLocalEulerAngles({0, -90, 0}); }, {-1, 0, 0},
         {-1, 0, 0}, 1},
        {"A.setLocalScale", [](auto& a, auto&, auto&) { a.setLocalScale({3, 3, 3}); }, {0, 0, 3}, {0, 0, 1}, 3},
        {"B.translate", [](auto&, auto& b, auto&) { b.translate({0, 0, 4}); }, {0, 0, 5}, {0, 0, 1}, 1},
        {"A.rotate", [](auto& a, auto&, auto&) { a.rotate({0, 90, 0}); }, {1, 0, 0}, {1, 0, 0}, 1},
        {"B.lookAt", [](auto&, auto& b, auto&) { b.lookAt({-7, 0, 0}); }, {-1, 0, 0}, {-1, 0, 0}, 1},
        {"B.setParent(D)", [](auto&, auto& b, auto& d) { b.setParent(&d, false); }, {0, 10, 1}, {0, 0, 1}, 1},
        {"A.setParent(D)", [](auto& a, auto&, auto& d) { a.setParent(&d, false); }, {0, 10, 1}, {0, 0, 1}, 1},
        {"A moved, B read, B moved",
         [](auto& a, auto& b, auto&) {
             a.setPosition({5, 0, 0});
             (void)b.position();
             // B was read after A moved, so B may be up to date while C is not; this second move
             // must still reach C: (5, 1, 0) plus (0, 0, 1).
             b.setLocalPosition({0, 1, 0});
         },
         {5, 1, 1}, {0, 0, 1}, 1},
        {"D moved after B joined it",
         [](auto&, auto& b, auto& d) {
             b.setParent(&d, false);
             (void)b.position();
             // D became an ancestor only through the re-parenting, so its changes must now reach
             // C: the offset of 1 doubles to 2 above D's height of 10.
             d.setLocalScale({2, 2, 2});
         },
         {0, 10, 2}, {0, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        kb::Runtime rt;
        auto& a = rt.createObject("A").transform();
        auto& b = rt.createObject("B", &a).transform();
        auto& grandchild = rt.createObject("C", &b).transform();
        grandchild.setLocalPosition({0, 0, 1});
        auto& d = rt.createObject("D").transform();
        d.setPosition({0, 10, 0});
        expectNear(grandchild.position(), {0, 0, 1});  // read first, so a stale copy would show
        // Stamps are compared only for being different, so nothing here depends on how far they
        // advance.
        const auto stamp = grandchild.worldChangeStamp();
        const auto treeA = a.subtreeChangeStamp(), treeD = d.subtreeChangeStamp();

        c.apply(a, b, d);

        EXPECT_NE(grandchild.worldChangeStamp(), stamp);
        EXPECT_NE(a.subtreeChangeStamp(), treeA) << "every case changes something in A's tree";
        // True only in the cases that move A or B under D; in the others D's stamp is left
        // unchecked.
        if (&grandchild.root() == &d) {
            EXPECT_NE(d.subtreeChangeStamp(), treeD) << "C's tree is now D's";
        }
        expectNear(grandchild.position(), c.position);
        expectNear(grandchild.forward(), c.forward);
        expectNear(grandchild.lossyScale(), kb::Vec3(c.scale));
        // A point one unit ahead in local space lies one scaled unit ahead in the world: with
        // scale 3 at (0, 0, 3) it is (0, 0, 6).
        expectNear(grandchild.transformPoint({0, 0, 1}), c.position + c.forward * c.scale);
        expectNear(grandchild.inverseTransformPoint(c.position), {0, 0, 0});
    }
}

TEST(Transform, EulerAnglesRoundTrip) {
    const kb::Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {45, 270, 0}, {0, 90, 0}};
    for (const auto& e : cases) {
        kb::Quat q = kb::eulerToQuat(e);
        kb::Quat back = kb::eulerToQuat(kb::quatToEuler(q));
        // Compares the rotations and not the angles, because different Euler triples can describe
        // the same rotation.
        EXPECT_LT(kb::angleBetween(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    expectNear(kb::eulerToQuat({0, 90, 0}) * kb::kForward, {1, 0, 0});
    expectNear(kb::eulerToQuat({90, 0, 0}) * kb::kForward, {0, -1, 0});  // pitch down
    expectNear(kb::lookRotation({1, 0, 0}) * kb::kForward, {1, 0, 0});
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    kb::Random a(42), b(42);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int x = a.range(0, 10);
        EXPECT_EQ(x, b.range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        float f = a.range(1.5f, 2.5f);
        // The result is dropped, but the draw keeps b in step with a; without it the next integers
        // would differ.
        b.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // 9 is the highest value the integer range can give, as its upper bound is excluded; 2000
        // draws make missing it practically impossible.
        sawTop |= (x == 9);
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its minimum";
    // A maximum below the minimum is treated like an empty range.
    EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
