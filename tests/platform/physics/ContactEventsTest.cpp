// Trigger and collision events: enter, stay and exit as differences between
// steps, for each collider separately, delivered to the collider's object and
// its body's object; silent ends when a collider leaves the world.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestKit.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Builds small physics worlds, runs them for a fixed number of steps and compares the contact
// events with exact lists. The logs write enters and exits to one shared journal and only count
// stays. A test usually builds boxes, attaches logs, steps, then moves or removes something and
// steps again; such a change shows in the journal only once a step has run. Two helper components
// act inside the callbacks instead, one of them by destroying objects during delivery.
class ContactEvents : public kbtest::PhysicsFixture {};

// Counts the "Player" colliders that enter.
struct TagCounter : kb::Component {
    KB_COMPONENT(TagCounter)
public:
    int players = 0;

protected:
    // The comparison adds 0 or 1 for each collider, so a body with two tagged parts counts twice.
    void onTriggerEnter(kb::Collider& other) override { players += other.gameObject().compareTag("Player"); }
};

// Removes every mover but the one it hears about first.
struct Sweeper : kb::Component {
    KB_COMPONENT(Sweeper)
public:
    std::vector<kb::Handle<kb::GameObject>> movers;

protected:
    void onTriggerEnter(kb::Collider& other) override {
        // Runs while the step's events are still being delivered. An entry stays in the list after
        // its object is gone, so the handle is tested before it is dereferenced.
        for (auto& m : movers)
            if (m && m.get() != &other.gameObject()) runtime().destroy(*m);
    }
};

struct MoverCase {
    const char* name;
    float mass;           // > 0 dynamic, < 0 kinematic
    bool moverIsTrigger;  // the mover carries the trigger, the other side is a static solid
};

class TriggerPairs : public ContactEvents, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerPairs, EnterOnceStayEachStepExitOnce) {
    const MoverCase& c = GetParam();
    // The flag is inverted here and passed unchanged to the mover, so exactly one side is a
    // trigger. The zone reaches to x 2 and the mover starts at 9.5, well apart.
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, 0, !c.moverIsTrigger);
    auto& mover = box("Mover", {10, 0, 0}, {1, 1, 1}, c.mass, c.moverIsTrigger);
    // Otherwise a dynamic mover would fall during the steps, and its contacts would not depend on
    // the moves alone.
    if (auto* rb = mover.getComponent<kb::Rigidbody>()) rb->setUseGravity(false);
    auto& zoneLog = log(zone, "zone");
    auto& moverLog = log(mover, "mover");

    steps(3);
    EXPECT_THAT(journal, IsEmpty());
    mover.transform().setPosition({0.5f, 0, 0});  // game code moves it in
    // The first of these steps gives the enter and the other nine a stay each.
    steps(10);
    EXPECT_THAT(journal, ElementsAre("zone:trigger enter Mover", "mover:trigger enter Zone"));
    EXPECT_EQ(zoneLog.triggerStays, 9) << "stay on every step after the enter";
    EXPECT_EQ(moverLog.triggerStays, 9);

    mover.transform().setPosition({10, 0, 0});
    steps(3);
    EXPECT_THAT(journal, ElementsAre("zone:trigger enter Mover", "mover:trigger enter Zone", "zone:trigger exit Mover",
                                     "mover:trigger exit Zone"));
    EXPECT_EQ(zoneLog.triggerStays, 9);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPairs,
                         ::testing::Values(MoverCase{"DynamicBodyInStaticTrigger", 5.f, false},
                                           MoverCase{"KinematicBodyInStaticTrigger", -1.f, false},
                                           MoverCase{"BodyTriggerOverStaticSolid", 5.f, true},
                                           MoverCase{"KinematicTriggerOverStaticSolid", -1.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two boxes overlap from the start, but neither has a body, and such a pair gives no events.
TEST_F(ContactEvents, StaticTriggerAndStaticSolidNeverMeet) {
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    box("Wall", {0, 0, 0}, {1, 1, 1});
    log(zone, "zone");
    steps(5);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ContactEvents, EachColliderOfABodyCountsAndTheBodysObjectHearsThem) {
    auto& marker = box("Marker", {0, 0, 0}, {6, 2, 6}, 0, true);
    auto& bus = rt.createObject("Bus");
    {
        kb::Runtime::BuildScope scope(rt);
        bus.transform().setPosition({30, 0, 0});
        bus.addComponent<kb::Rigidbody>(100.f).setUseGravity(false);
        for (const char* part : {"Front", "Rear"}) {
            auto& p = rt.createObject(part, &bus.transform());
            p.setTag("Player");
            // Front sits at z 1 and Rear at z -1. Both unit cubes fit in the marker's range of -3
            // to 3, so one move of the bus brings both in.
            p.transform().setLocalPosition({0, 0, part[0] == 'F' ? 1.f : -1.f});
            p.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(1));
        }
    }
    log(marker, "marker");
    // The bus has no collider of its own; what it hears comes from its children's colliders,
    // through its body.
    log(bus, "bus");
    auto& counter = marker.addComponent<TagCounter>();

    steps(2);
    bus.transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(counter.players, 2) << "two Player colliders, two enters";
    // Contacts go only to classes with a hook of their kind.
    EXPECT_EQ(counter.hookMask(), kb::Component::kTriggerHooks);
    EXPECT_EQ(bus.getComponent<kb::Rigidbody>()->hookMask() & (kb::Component::kTriggerHooks | kb::Component::kCollisionHooks), 0u);
    // The match leaves the order open but still counts duplicates, so a single bus entry would
    // fail.
    EXPECT_THAT(journal, UnorderedElementsAre("marker:trigger enter Front", "marker:trigger enter Rear",
                                              "bus:trigger enter Marker", "bus:trigger enter Marker"));
}

enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

class SilentEnd : public ContactEvents, public ::testing::WithParamInterface<Leave> {};

TEST_P(SilentEnd, LeavingEndsContactsWithoutExitAndComingBackEntersAgain) {
    auto& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    auto& mover = box("Mover", {0, 0, 0}, {1, 1, 1}, -1.f);
    auto& zoneLog = log(zone, "zone");
    log(mover, "mover");
    kb::Handle<kb::GameObject> moverHandle(mover);
    steps(3);
    ASSERT_THAT(journal, ElementsAre("zone:trigger enter Mover", "mover:trigger enter Zone"));
    journal.clear();

    switch (GetParam()) {
        case Leave::DisableCollider: mover.getComponent<kb::BoxCollider>()->setEnabled(false); break;
        case Leave::DeactivateObject: mover.setActive(false); break;
        case Leave::DestroyObject: rt.destroy(mover); break;
    }
    // The three steps gave one enter and two stays, so the count must still be 2 after three more.
    int stays = zoneLog.triggerStays;
    steps(3);
    EXPECT_THAT(journal, IsEmpty()) << "no exit event";
    EXPECT_EQ(zoneLog.triggerStays, stays);

    // A destroyed mover cannot come back, and its reference must not be used below, so this case
    // ends here.
    if (GetParam() == Leave::DestroyObject) {
        EXPECT_FALSE(moverHandle);
        return;
    }
    if (GetParam() == Leave::DisableCollider) mover.getComponent<kb::BoxCollider>()->setEnabled(true);
    if (GetParam() == Leave::DeactivateObject) mover.setActive(true);
    steps(1);
    EXPECT_THAT(journal, ElementsAre("zone:trigger enter Mover", "mover:trigger enter Zone")) << "a fresh enter";
}

INSTANTIATE_TEST_SUITE_P(Ways, SilentEnd,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject));

TEST_F(ContactEvents, ComponentsDestroyedEarlierInTheStepHearNothingMore) {
    auto& zone = box("Zone", {0, 0, 0}, {6, 4, 4}, 0, true);
    auto& first = box("First", {20, 0, 0}, {1, 1, 1}, -1.f);
    auto& second = box("Second", {20, 0, 5}, {1, 1, 1}, -1.f);
    log(zone, "zone");
    log(first, "first");
    log(second, "second");
    zone.addComponent<Sweeper>().movers = {kb::Handle<kb::GameObject>(first), kb::Handle<kb::GameObject>(second)};

    steps(1);
    // Both movers land inside the zone, which spans x -3 to 3, before the same step. They cover
    // -1.5 to -0.5 and 0.5 to 1.5, so they do not touch each other.
    first.transform().setPosition({-1, 0, 0});
    second.transform().setPosition({1, 0, 0});
    steps(1);
    // The first mover registered first, so its pair is delivered first.
    EXPECT_THAT(journal, ElementsAre("zone:trigger enter First", "first:trigger enter Zone"));
}

TEST_F(ContactEvents, CollisionsCarryTheOtherSidesTagPointsAndVelocity) {
    ground(50, 0, "GroundCollider");
    // The underside starts at 2.5, and a fall of 2.5 m ends at the square root of 2 * 9.81 * 2.5,
    // about 7 m/s. It takes about 36 steps, so 60 leave time to land.
    auto& crate = box("Crate", {0, 3, 0}, {1, 1, 1}, 10.f);
    crate.setTag("Player");
    auto& groundLog = log(*rt.find("Ground"), "ground");
    auto& crateLog = log(crate, "crate");

    steps(60);
    ASSERT_THAT(journal, ElementsAre("ground:collision enter Crate Player", "crate:collision enter Ground GroundCollider"));
    const kb::Collision& hit = crateLog.lastEnter;
    ASSERT_FALSE(hit.contacts.empty());
    for (const auto& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f) << "normal points from the ground toward the crate";
        EXPECT_NEAR(p.point.y, 0.f, 0.1f) << "at the ground (the crate sank in a little on impact)";
    }
    EXPECT_GT(hit.relativeVelocity.y, 5.f) << "the ground rose at the falling crate at about 7 m/s";
    // Each side gets the other's velocity relative to itself, so the sign turns over, as does the
    // normal below.
    EXPECT_LT(groundLog.lastEnter.relativeVelocity.y, -5.f);
    EXPECT_NEAR(groundLog.lastEnter.contacts.front().normal.y, -1.f, 1e-3f);
    EXPECT_FALSE(hit.rigidbody) << "the ground has no body";
    EXPECT_EQ(groundLog.lastEnter.rigidbody.get(), crate.getComponent<kb::Rigidbody>());
    EXPECT_TRUE(hit.compareTag("GroundCollider"));

    // Resting: a stay every step, no flicker of exits and enters.
    int before = crateLog.collisionStays;
    steps(100);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(crateLog.collisionStays, before + 100);

    crate.transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_THAT(journal, ElementsAre("ground:collision enter Crate Player", "crate:collision enter Ground GroundCollider",
                                     "ground:collision exit Crate Player", "crate:collision exit Ground GroundCollider"));
}

TEST_F(ContactEvents, KinematicBodiesDoNotCollideWithStaticOnes) {
    ground();
    // The underside is at -0.1, so the box cuts the ground plane, yet the contact is neither
    // reported nor resolved by pushing the box out.
    auto& held = box("Held", {0, 0.4f, 0}, {1, 1, 1}, -1.f);
    log(held, "held");
    steps(10);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(held.transform().position(), kb::Vec3(0, 0.4f, 0));
}

}  // namespace
