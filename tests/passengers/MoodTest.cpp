// The passengers' mood: the stored "xpVal" reset to 100, the faces at the
// 85 and 50 boundaries, and the reward and penalty zones' exact store changes
// for the bus driving in and for a collision, on real physics.

#include <gtest/gtest.h>

#include <memory>

#include "app/PreferenceKeys.h"
#include "passengers/AddXp.h"
#include "passengers/MinusXp.h"
#include "passengers/MoodSwings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::MoodSwings;
namespace keys = kerbside::keys;

namespace {
// Follows the passengers' mood from the preference store to the face on screen while vehicles
// enter reward and penalty zones. The meter takes the value from the store on each frame and picks
// the face; a trigger zone changes the mood with the meter's help, a solid one changes the store
// alone. The fixture builds the meter, its icon and two trigger zones, and tests move a vehicle in
// and out by setting its position. The first frame resets the stored value to 100, so each test
// runs it before changing anything.
kb::SpritePtr moodSprite(const char* name) {
    auto s = std::make_shared<kb::Sprite>();
    s->name = name;
    return s;
}
}  // namespace

class MoodTest : public kbtest::RuntimeFixture {
protected:
    MoodTest() {
        kb::Runtime::BuildScope scope(rt);
        // Without gravity a dynamic vehicle stays where the test puts it, and no floor is needed.
        rt.get<kb::PhysicsWorld>().setGravity({0, 0, 0});
        rt.store().setInt(keys::xpVal, 7);  // whatever the last level left
        mood = &rt.createObject("MoodMeter").addComponent<MoodSwings>();
        icon = &rt.createObject("Feelings").addComponent<kb::Image>();
        mood->Feelings = *icon;
        mood->Happy = happy;
        mood->Sad = sad;
        mood->Angry = angry;
        // The zones stand 20 apart along z while the boxes are 4 long there, so a vehicle in one
        // cannot touch the next.
        reward = &zone<kerbside::AddXp>("RewardZone", {0, 0, 20}, true);
        penalty = &zone<kerbside::MinusXp>("PenaltyZone", {0, 0, 40}, true);
    }

    template <class Zone>
    kb::GameObject& zone(const char* name, kb::Vec3 at, bool trigger) {
        kb::GameObject& z = rt.createObject(name);
        z.transform().setPosition(at);
        z.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(4, 2, 4)).setTrigger(trigger);
        // The zone works on this meter, so the meter must be created before any zone.
        z.addComponent<Zone>().mSwings = *mood;
        return z;
    }
    /// A vehicle that the test places: kinematic for the trigger zones.
    kb::GameObject& vehicle(const char* tag, bool kinematic) {
        kb::GameObject& v = rt.createObject("Vehicle");
        v.setTag(tag);
        v.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2, 2, 4));
        v.addComponent<kb::Rigidbody>(1000.f).setKinematic(kinematic);
        return v;
    }
    /// Drives `v` into the zone and out again.
    void passThrough(kb::GameObject& v, const kb::GameObject& z) {
        // The vehicle is placed at the zone's centre, not driven there, and the frames let physics
        // report the contact. Moving it out to z = -50, clear of every zone, makes the next pass
        // count as a new entry.
        v.transform().setPosition(z.transform().position());
        frames(3);
        v.transform().setPosition({0, 0, -50});
        // A collision can leave a dynamic body with speed, which would carry it away from its
        // resting place during the next frames.
        if (auto* b = v.getComponent<kb::Rigidbody>()) b->setVelocity({0, 0, 0});
        frames(3);
    }
    int stored() { return rt.store().getInt(keys::xpVal); }
    // The meter sees a new value only on its next frame, so the face must not be checked before
    // then.
    void storeAndShow(int v) {
        rt.store().setInt(keys::xpVal, v);
        frames(1);
    }

    // Member initialisers run before the constructor's body, so the sprites exist when the meter
    // is given them there.
    kb::SpritePtr happy = moodSprite("Happy"), sad = moodSprite("Sad"), angry = moodSprite("Angry");
    MoodSwings* mood = nullptr;
    kb::Image* icon = nullptr;
    kb::GameObject* reward = nullptr;
    kb::GameObject* penalty = nullptr;
};

TEST_F(MoodTest, EveryLevelStartsAtHundredAndTheFaceFollowsTheStoreAtTheBoundaries) {
    frames(1);
    EXPECT_EQ(stored(), 100);
    EXPECT_EQ(mood->XpValue, 100);
    EXPECT_EQ(icon->sprite, happy);
    const struct {
        int value;
        // Happy starts at 85, sad covers 50 to 84, and anything lower is angry. The last two rows
        // show that a stored value outside 0 to 100 is taken as it is, not clamped.
        const kb::SpritePtr* face;
    } table[] = {{85, &happy}, {84, &sad}, {50, &sad}, {49, &angry}, {0, &angry}, {-1, &angry}, {250, &happy}};
    for (const auto& c : table) {
        storeAndShow(c.value);
        EXPECT_EQ(mood->XpValue, c.value);
        EXPECT_EQ(icon->sprite, *c.face) << c.value;
    }
}

TEST_F(MoodTest, PenaltyEntriesCostElevenAndTheTenthClampsAtZero) {
    frames(1);
    kb::GameObject& bus = vehicle("Player", true);
    // One entry costs 11 because the zone takes 10 from the store and the meter takes 1 more.
    passThrough(bus, *penalty);
    passThrough(bus, *penalty);
    EXPECT_EQ(stored(), 78);  // 100 - 2 x 11
    EXPECT_EQ(icon->sprite, sad);
    // Three more entries make five: 78 - 33 = 45, below the sad range.
    for (int i = 2; i < 5; ++i) passThrough(bus, *penalty);
    EXPECT_EQ(stored(), 45);
    EXPECT_EQ(icon->sprite, angry);
    // Four more cost 44 and leave 1, so the next entry has to cross zero.
    for (int i = 5; i < 9; ++i) passThrough(bus, *penalty);
    EXPECT_EQ(stored(), 1);
    passThrough(bus, *penalty);  // 1 - 10 = -9 stored, then the meter's -1 clamps to 0
    EXPECT_EQ(stored(), 0);
}

TEST_F(MoodTest, RewardEntriesAddTwoAndGoPastHundred) {
    frames(1);
    kb::GameObject& bus = vehicle("Player", true);
    for (int i = 0; i < 3; ++i) passThrough(bus, *reward);
    // Three entries of 2 each on top of 100; nothing holds the value at 100.
    EXPECT_EQ(stored(), 106);
    EXPECT_EQ(mood->XpValue, 106);
    EXPECT_EQ(icon->sprite, happy);
}

TEST_F(MoodTest, CollisionsWithSolidZonesMoveTheStoreDirectlyAndThePenaltyHasNoFloor) {
    kb::GameObject& bump = zone<kerbside::AddXp>("RewardBump", {0, 0, 60}, false);
    kb::GameObject& wall = zone<kerbside::MinusXp>("PenaltyWall", {0, 0, 80}, false);
    frames(1);
    kb::GameObject& bus = vehicle("Player", false);  // collisions need a dynamic body
    passThrough(bus, bump);
    // One collision adds 6, where a trigger entry adds 2.
    EXPECT_EQ(stored(), 106);
    storeAndShow(1);
    passThrough(bus, wall);
    // The collision takes 2 from the 1 just stored. The meter has no part in the change, so its
    // clamp does not apply and -1 stays.
    EXPECT_EQ(stored(), -1);
    EXPECT_EQ(icon->sprite, angry);
}

TEST_F(MoodTest, OnlyThePlayersBusMovesTheMood) {
    kb::GameObject& bump = zone<kerbside::AddXp>("RewardBump", {0, 0, 60}, false);
    frames(1);
    // Only the tag differs from the bus of the other tests, so an unchanged 100 shows that the
    // zones go by the tag.
    kb::GameObject& car = vehicle("Untagged", true);
    passThrough(car, *reward);
    passThrough(car, *penalty);
    // The trigger zones were tried with a kinematic body; this dynamic one covers the collision
    // route as well.
    kb::GameObject& truck = vehicle("Untagged", false);
    passThrough(truck, bump);
    EXPECT_EQ(stored(), 100);
}
