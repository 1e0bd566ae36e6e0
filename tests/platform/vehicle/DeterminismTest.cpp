// Determinism: the same inputs from the same start give bit-for-bit the same
// poses, whatever else the process did before.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "tests/platform/navigation/NavTestKit.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/vehicle/TestBus.h"

namespace {

// A bus driven by a fixed script through a scatter of falling crates, a rock
// released from kinematic, and a walker; returns every pose's raw floats.
std::vector<float> run(float steerNudge) {
    kb::Runtime rt;
    kbtest::buildRoad(rt, 300);
    auto bus = kbtest::buildCityBus(rt, {0, 0, -100});
    std::vector<kb::GameObject*> moving{bus.root};
    for (int i = 0; i < 12; ++i) {
        kb::Runtime::BuildScope scope(rt);
        auto& crate = rt.createObject("Crate");
        crate.transform().setPosition({(i % 4 - 1.5f) * 1.5f, 2.f + i * 0.7f, -60.f + (i / 4) * 1.2f});
        crate.addComponent<kb::Rigidbody>(80.f);
        crate.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(1));
        moving.push_back(&crate);
    }
    auto& rock = rt.createObject("Rock");
    {
        kb::Runtime::BuildScope scope(rt);
        rock.transform().setPosition({1, 6, -40});
        rock.addComponent<kb::Rigidbody>(500.f).setKinematic(true);
        rock.addComponent<kb::SphereCollider>(0.8f);
    }
    moving.push_back(&rock);
    kb::NavGeometry pavement;  // the walker's own square beside the road
    kbtest::floorQuad(pavement, 10, -40, 30, -20);
    kbtest::walkOn(rt, pavement);
    auto& walker = rt.createObject("Walker");
    walker.transform().setPosition({12, 0, -38});
    walker.addComponent<kb::NavAgent>().setDestination({28, 0, -22});
    moving.push_back(&walker);

    for (int frame = 0; frame < 900; ++frame) {
        float t = frame / 60.f;
        bus.controller->setThrottle(t < 8 ? 0.8f : -0.5f);
        bus.controller->setSteering(std::sin(t * 0.7f) * 0.6f + steerNudge);
        if (frame == 200) rock.getComponent<kb::Rigidbody>()->setKinematic(false);
        rt.advanceFrame(1.0 / 60.0);
    }
    std::vector<float> out;
    for (auto* o : moving) {
        kb::Vec3 p = o->transform().position();
        kb::Quat q = o->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(Determinism, IdenticalRunsGiveBitIdenticalPoses) {
    std::vector<float> a = run(0), b = run(0);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    std::vector<float> nudged = run(1e-4f);
    EXPECT_NE(std::memcmp(a.data(), nudged.data(), a.size() * sizeof(float)), 0) << "the poses do depend on the inputs";
}

}  // namespace
