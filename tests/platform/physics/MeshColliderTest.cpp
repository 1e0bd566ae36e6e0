// Triangle meshes are ready for every kind of query the first time one comes:
// a line cast, a body landing on them, a line cast into a kinematic body
// that carries a mesh. (A mesh's tree is built on first use, so each of these
// is the first use of its mesh.)

#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestKit.h"

namespace {

class MeshColliders : public kbtest::PhysicsFixture {
protected:
    // A 2 m square ramp of two triangles rising 1 m toward +x, centred on at.
    kb::GameObject& ramp(const std::string& name, const kb::Vec3& at, kb::GameObject* parent = nullptr) {
        auto& o = rt.createObject(name, parent ? &parent->transform() : nullptr);
        o.transform().setLocalPosition(at);
        o.addComponent<kb::MeshCollider>(std::vector<kb::Vec3>{{-1, 0, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 0, 1}},
                                         std::vector<int>{0, 2, 1, 0, 3, 2});
        return o;
    }
};

TEST_F(MeshColliders, LineCastsHitAMeshNothingHasTouched) {
    auto& a = ramp("A", {0, 0, 0});
    auto& b = ramp("B", {10, 0, 0});
    struct Case {
        kb::Vec3 from, to;
        kb::GameObject* hits;
        float y;
    } cases[] = {
        {{0.5f, 5, 0}, {0.5f, -5, 0}, &a, 0.75f},
        {{10, 5, 0.5f}, {10, -5, 0.5f}, &b, 0.5f},
        {{10.95f, 5, 0.95f}, {10.95f, -5, 0.95f}, &b, 0.975f},     // the high corner: inside the mesh's box
        {{-0.95f, 5, -0.95f}, {-0.95f, -5, -0.95f}, &a, 0.025f},  // the low one
        {{-9.5f, 5, 0}, {-9.5f, -5, 0}, nullptr, 0},  // beside both
        {{0.5f, 5, 0}, {0.5f, 1, 0}, nullptr, 0},     // stops above the ramp
    };
    for (const Case& c : cases) {
        kb::RaycastHit hit;
        const bool found = world().lineCast(c.from, c.to, hit);
        ASSERT_EQ(found, c.hits != nullptr) << "from x " << c.from.x;
        if (!found) continue;
        EXPECT_EQ(hit.collider.get(), c.hits->getComponent<kb::Collider>());
        EXPECT_NEAR(hit.point.y, c.y, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -std::sqrt(0.2f), 1e-4f) << "the ramp's slope";
    }
}

TEST_F(MeshColliders, ABodyLandsOnAMeshNothingHasTouched) {
    ground(20.f);
    auto& crate = box("Crate", {0, 2, 0}, {1, 1, 1}, 5.f);
    log(crate, "crate");
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "it rests on the mesh";
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "crate:collision enter Ground Untagged");
}

TEST_F(MeshColliders, ALineCastFindsAMeshCarriedByAKinematicBody) {
    auto& lift = rt.createObject("Lift");
    {
        kb::Runtime::BuildScope scope(rt);
        lift.addComponent<kb::Rigidbody>(10.f).setKinematic(true);
        ramp("Deck", {0, 3, 0}, &lift);
    }
    steps(1);
    kb::RaycastHit hit;
    ASSERT_TRUE(world().lineCast({0.5f, 10, 0}, {0.5f, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Deck");
    EXPECT_EQ(hit.rigidbody.get(), lift.getComponent<kb::Rigidbody>());
    EXPECT_NEAR(hit.point.y, 3.75f, 1e-4f);
}

}  // namespace
