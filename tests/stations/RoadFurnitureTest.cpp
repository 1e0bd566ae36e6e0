/*
 * Runs the boom, bollard and timed-removal components in a live runtime and judges them by the
 * animator bools they set or by whether their object still exists. For the booms and bollards, a
 * test hangs the component on a trigger volume, points its handle at a separate animated part,
 * then teleports kinematic bodies in and out. Nothing is noticed until frames run, so each move is
 * followed by a few steps before the bools are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "stations/Barriers.h"
#include "stations/destroyAfter.h"
#include "stations/pollDown.h"
#include "stations/pollUpDown.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A trigger volume at the origin, the moving part's animator beside it, and
// kinematic "cars" moved in and out one physics step (0.02 s frame) at a time.
class RoadFurniture : public kbtest::RuntimeFixture {
protected:
    static constexpr double kStep = 0.02;

    // The box is 10 m long and centred on its object, so at the origin it spans z -5 to 5. A 3 m
    // car at z -2 or 2 is well inside, and one at 40 is clear.
    kb::GameObject& volume() {
        kb::GameObject& v = rt.createObject("Trigger");
        v.addComponent<kb::BoxCollider>(kb::Vec3{0, 1, 0}, kb::Vec3{4, 2, 10}).setTrigger(true);
        return v;
    }
    // The controller gets the named bools and a single state without transitions, so a bool
    // changes only when the component under test sets it.
    kb::GameObject& part(const std::string& name, std::initializer_list<const char*> bools) {
        auto c = std::make_shared<kb::AnimatorController>(name);
        for (const char* b : bools) c->addBool(b);
        c->addState("Idle");
        kb::GameObject& o = rt.createObject(name);
        o.transform().setPosition({6, 0, 0});
        o.addComponent<kb::Animator>(c);
        return o;
    }
    // Kinematic, so gravity and contacts leave the car where the test puts it.
    kb::GameObject& car(const std::string& name, const std::string& tag = "Untagged") {
        kb::GameObject& c = rt.createObject(name);
        c.setTag(tag);
        c.transform().setPosition({0, 1, 40});  // outside
        c.addComponent<kb::Rigidbody>(1000.f).setKinematic(true);
        c.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{1.5f, 1.5f, 3});
        return c;
    }
    void moveTo(kb::GameObject& c, float z) { c.transform().setPosition({0, 1, z}); }
    void steps(int n) { frames(n, kStep); }
    static bool get(kb::GameObject& o, const char* name) { return o.getComponent<kb::Animator>()->getBool(name); }
};

TEST_F(RoadFurniture, ABoomStaysOpenForTheSecondCarWhenTheFirstLeavesAndClosesBehindTheLast) {
    kb::GameObject& boom = part("Boom", {"Open", "Close"});
    volume().addComponent<kerbside::BarrierController>().Barrier = boom;
    kb::GameObject& a = car("CarA");
    kb::GameObject& b = car("CarB");
    // One step with both cars still outside makes the following moves count as entries.
    steps(1);
    moveTo(a, -2);
    moveTo(b, 2);
    steps(2);
    EXPECT_TRUE(get(boom, "Open"));
    EXPECT_FALSE(get(boom, "Close"));

    // A leaves: its exit sets "Close", and B's stay in the same step opens it
    // again (exits are delivered before stays), so the boom never starts down.
    moveTo(a, 40);
    steps(1);
    EXPECT_TRUE(get(boom, "Open"));
    EXPECT_FALSE(get(boom, "Close"));
    steps(3);
    EXPECT_TRUE(get(boom, "Open"));

    // B goes out at the far end. No other car is left to send a stay after this exit, so "Close"
    // stands.
    moveTo(b, -40);
    steps(1);
    EXPECT_FALSE(get(boom, "Open"));
    EXPECT_TRUE(get(boom, "Close"));
}

TEST_F(RoadFurniture, BoomsReactToAnyColliderAndTheSimpleOneDrivesOpenAlone) {
    kb::GameObject& boom = part("Gate", {"Open"});
    // Not the class of the test above: the two names differ only in the case of the first letter.
    // The part declares "Open" alone, as this component needs no "Close".
    volume().addComponent<kerbside::barrierController>().Barrier = boom;
    kb::GameObject& walker = car("Pedestrian");  // no "Player" tag
    steps(1);
    moveTo(walker, 0);
    steps(1);
    EXPECT_TRUE(get(boom, "Open")) << "on entering";
    steps(2);
    EXPECT_TRUE(get(boom, "Open"));
    moveTo(walker, 40);
    steps(1);
    EXPECT_FALSE(get(boom, "Open"));
}

TEST_F(RoadFurniture, ABarrierWhoseBoomIsGoneDoesNothingAndSaysNothing) {
    kb::GameObject& boom = part("Boom", {"Open", "Close"});
    volume().addComponent<kerbside::BarrierController>().Barrier = boom;
    kb::GameObject& a = car("CarA");
    steps(1);
    rt.destroy(boom);
    steps(1);
    // Capturing starts after the boom has been destroyed and a step has run, so only lines logged
    // during the car's pass are judged.
    kb::LogCapture log;
    moveTo(a, 0);
    steps(3);
    moveTo(a, 40);
    steps(2);
    for (const auto& line : log.lines()) EXPECT_LT(line.level, kb::LogLevel::Warning) << line.text;
}

TEST_F(RoadFurniture, BollardsAnswerThePlayersBusOnlyAndKeepTheirStateWhenItLeaves) {
    kb::GameObject& p1 = part("Pole1", {"open", "close"});
    kb::GameObject& p2 = part("Pole2", {"open", "close"});
    kb::GameObject& single = part("Pole", {"open", "close"});
    kb::GameObject& raise = volume();
    auto& down = raise.addComponent<kerbside::pollDown>();
    down.pole1 = p1;
    down.pole2 = p2;
    kb::GameObject& sink = volume();
    // Moved 100 m on, this volume spans z 95 to 105, so the bus can never touch both volumes at
    // once.
    sink.transform().setPosition({0, 0, 100});
    sink.addComponent<kerbside::pollUpDown>().pole = single;
    kb::GameObject& van = car("Van");
    kb::GameObject& bus = car("Bus", "Player");
    steps(1);

    moveTo(van, 0);
    steps(2);
    for (auto* p : {&p1, &p2}) EXPECT_FALSE(get(*p, "close")) << "a car that is not the bus is ignored";

    moveTo(bus, 0);
    steps(1);
    for (auto* p : {&p1, &p2}) {
        EXPECT_TRUE(get(*p, "close"));
        EXPECT_FALSE(get(*p, "open"));
    }
    // One jump both leaves the first volume and enters the second.
    moveTo(bus, 100);
    steps(2);
    EXPECT_TRUE(get(single, "open"));
    EXPECT_FALSE(get(single, "close"));
    for (auto* p : {&p1, &p2}) EXPECT_TRUE(get(*p, "close")) << "no leave handling";
    moveTo(bus, 300);
    steps(2);
    EXPECT_TRUE(get(single, "open"));
}

TEST_F(RoadFurniture, DestroyAfterRemovesItsObjectOnceItsTimeHasPassed) {
    kb::GameObject& instant = rt.createObject("Spark");
    instant.addComponent<kerbside::destroyAfter>().destroyTime = 0.f;
    kb::GameObject& smoke = rt.createObject("Smoke");
    smoke.addComponent<kerbside::destroyAfter>();  // 5 s by default
    // Handles turn false once their object is destroyed, where the references above would dangle.
    kb::Handle<kb::GameObject> a = instant, b = smoke;
    steps(1);
    EXPECT_FALSE(a) << "destroyTime 0: gone after its first frame";
    EXPECT_TRUE(b);
    // Together with the first step this makes 4.92 s, just short of the default 5 s; the next 0.2
    // s brings it to 5.12 s.
    rt.advanceSeconds(4.9, kStep);
    EXPECT_TRUE(b);
    rt.advanceSeconds(0.2, kStep);
    EXPECT_FALSE(b);
}

}  // namespace
