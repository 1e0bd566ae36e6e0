// Knocks and ground contact on real physics: a bus body bumped into a wall and
// into the ground beside the road, the comfort read-out and its faces, the
// level failing 1.2 s after a ground touch, and the landslide's rocks.

#include <gtest/gtest.h>

#include <memory>

#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "level/InfoDisplay.h"
#include "level/LandSlidingTrigger.h"
#include "level/VehicleCollisionDetection.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/QuietLog.h"

using kerbside::InfoDisplay;
using kerbside::VehicleCollisionDetection;

namespace {

// The fixture sets a bus between a wall and a verge, ten metres to either side, in a world without
// gravity. A test calls start, then bump moves the bus into one of them so that the physics engine
// reports a real contact; the knock detector turns it into lost comfort or a failed level, which
// the test reads from the comfort value, the face and the fail screen. Waits run on game time,
// because re-arming and failing are both delayed. The faces are bare named sprites, told apart by
// pointer.
kb::SpritePtr sprite(const char* name) {
    auto s = std::make_shared<kb::Sprite>();
    s->name = name;
    return s;
}

}  // namespace

class KnocksTest : public kbtest::RuntimeFixture {
protected:
    kbtest::QuietLog quiet;  // the controller has no levels here and says so
    // The member initialisers further down run before this body, so the three sprites already
    // exist when they are handed to the comfort display.
    KnocksTest() {
        kb::Runtime::BuildScope scope(rt);
        // Without gravity the bus stays where a test puts it, with no floor needed.
        rt.get<kb::PhysicsWorld>().setGravity({0, 0, 0});
        kb::GameObject& manager = rt.createObject("GameplayController");
        manager.addComponent<kerbside::GameplayController>();
        auto& screens = manager.addComponent<kerbside::GameplayScreensHandler>();
        failScreen = &rt.createObject("GameFailScreen");
        failScreen->setActive(false);
        screens.GFScreen = *failScreen;

        comfort = &rt.createObject("Comfort").addComponent<InfoDisplay>();
        face = &rt.createObject("Feelings").addComponent<kb::Image>();
        comfort->Feelings = *face;
        comfort->Happy = happy;
        comfort->Sad = sad;
        comfort->Angry = angry;

        bus = &rt.createObject("Bus");
        bus->setTag("Player");
        body = &bus->addComponent<kb::Rigidbody>(1000.f);
        bus->addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2, 2, 4));
        knocks = &bus->addComponent<VehicleCollisionDetection>();

        wall = &solid("Wall", {10, 0, 0});
        verge = &solid("Verge", {-10, 0, 0});
        // This tag is what sets the verge apart from the wall, which has the same size and shape.
        verge->setTag("GroundCollider");
    }

    kb::GameObject& solid(const char* name, kb::Vec3 at) {
        kb::GameObject& o = rt.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2, 2, 2));
        return o;
    }
    /// Puts the bus against `what` (overlapping it by half a metre) for a few
    /// steps, then back in the open, at rest.
    void bump(const kb::GameObject& what) {
        const float side = what.transform().position().x > 0 ? 1.f : -1.f;
        // Stops the bus 1.5 m short of the target's centre. For the wall at x = 10 that is 8.5, so
        // the bus reaches 9.5 while the wall begins at 9.
        place(what.transform().position() - kb::Vec3(side * 1.5f, 0, 0));
        frames(4);
        // Moving away ends the contact, so the next bump begins a new one; the two frames after it
        // let the physics notice.
        place({0, 0, 0});
        frames(2);
    }
    void place(kb::Vec3 at) {
        bus->transform().setPositionAndRotation(at, kb::identityQuat());
        // Pushing overlapping bodies apart can leave them moving, and without gravity or a floor
        // the bus would drift on into the next check.
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    bool failed() const { return failScreen->activeSelf(); }
    /// The first frame; the controller's mission dialog (which would all but stop time) stays away.
    void start() {
        frames(1);
        // Comes after the frame in which the controller starts, so that a dialog scheduled there
        // is caught. With time almost stopped, the waits in the tests would hardly advance the
        // delays they are meant to cover.
        rt.findObjectOfType<kerbside::GameplayController>()->cancelInvoke("DisplayObjective");
    }

    kb::SpritePtr happy = sprite("Happy"), sad = sprite("Sad"), angry = sprite("Angry");
    kb::GameObject* failScreen = nullptr;
    InfoDisplay* comfort = nullptr;
    kb::Image* face = nullptr;
    kb::GameObject* bus = nullptr;
    kb::Rigidbody* body = nullptr;
    VehicleCollisionDetection* knocks = nullptr;
    kb::GameObject* wall = nullptr;
    kb::GameObject* verge = nullptr;
};

TEST_F(KnocksTest, TenSpacedKnocksTakeTheComfortFromHundredToZeroThroughTheFaces) {
    start();
    EXPECT_EQ(comfort->XpValue, 100);
    // Nothing in the fixture connects the two, so the controller has to find the display itself.
    EXPECT_EQ(rt.findObjectOfType<kerbside::GameplayController>()->info.get(), comfort);
    struct After {
        int knocks, count;
        const kb::SpritePtr* face;
    };
    // Every knock costs 10: 90 is still happy, 80 already sad, 50 still sad and 40 angry. The
    // eleventh would lead to -10, but the value stops at 0.
    const After table[] = {{1, 90, &happy}, {2, 80, &sad},   {5, 50, &sad},  {6, 40, &angry},
                           {9, 10, &angry}, {10, 0, &angry}, {11, 0, &angry}};
    int done = 0;
    for (const After& a : table) {
        // The knocks in the table are running totals, so the rows must ascend; from the row for 2
        // to the row for 5 only three more are made.
        while (done < a.knocks) {
            bump(*wall);
            seconds(1.6);  // past the re-arm
            ++done;
        }
        EXPECT_EQ(comfort->XpValue, a.count) << a.knocks << " knocks";
        EXPECT_EQ(face->sprite, *a.face) << a.knocks << " knocks";
    }
    EXPECT_FALSE(failed()) << "knocks alone never fail the level";
}

TEST_F(KnocksTest, TwoKnocksWithinTheReArmTimeCostTenOnce) {
    start();
    bump(*wall);
    seconds(0.5);
    bump(*wall);
    EXPECT_EQ(comfort->XpValue, 90);
    // Long enough whichever of the two contacts the re-arm time is counted from.
    seconds(1.6);  // 1.5 s after the second contact ended
    bump(*wall);
    EXPECT_EQ(comfort->XpValue, 80);
}

TEST_F(KnocksTest, AGroundTouchWhileDisarmedStillFailsTheLevelAfterOnePointTwoSeconds) {
    start();
    bump(*wall);  // disarmed now
    // The flag reads the other way round from its name: false means that a new knock does not
    // count yet.
    EXPECT_FALSE(knocks->collided);
    bump(*verge);
    // A ground touch takes all the comfort that is left, here 90, not just 10.
    EXPECT_EQ(comfort->XpValue, 0);
    EXPECT_EQ(face->sprite, angry);
    EXPECT_FALSE(failed());
    // The bump itself lasts six frames, about 0.1 s, so this checks at roughly 1.0 s after the
    // touch and the next wait at roughly 1.4 s, on either side of 1.2 s.
    seconds(0.9);
    EXPECT_FALSE(failed()) << "not before 1.2 s";
    seconds(0.4);
    EXPECT_TRUE(failed());
}

TEST_F(KnocksTest, AGainPopsUpAndRefreshesTheFace) {
    auto& pop = rt.createObject("XpAnim");
    // The text is never assigned to the display, which has to find it under XpAnim.
    auto& text = rt.createObject("Text", &pop.transform()).addComponent<kb::Text>();
    comfort->XpAnim = pop;
    start();
    EXPECT_FALSE(pop.activeSelf());
    // From 100 this leaves 70, a sad face; the 25 added next gives 95, happy again.
    comfort->Minus_Xp(30);
    EXPECT_EQ(face->sprite, sad);
    comfort->Add_Xp(25);
    EXPECT_TRUE(pop.activeSelf());
    EXPECT_EQ(text.text, "+ 25");
    EXPECT_EQ(comfort->XpValue, 95);
    EXPECT_EQ(face->sprite, happy);
    comfort->Minus_Xp(500);
    EXPECT_EQ(comfort->XpValue, 0);
}

TEST_F(KnocksTest, TheLandslideWaitsForThePlayerAndThenDropsItsRocks) {
    start();
    // The fixture switched gravity off, and the rocks need it to fall.
    rt.get<kb::PhysicsWorld>().setGravity({0, -9.81f, 0});
    kb::GameObject& zone = rt.createObject("Landslide");
    zone.transform().setPosition({0, 0, 30});
    zone.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(10, 4, 4)).setTrigger(true);
    auto& slide = zone.addComponent<kerbside::LandSlidingTrigger>();
    std::vector<kb::Rigidbody*> rocks;
    for (int i = 0; i < 3; ++i) {
        kb::GameObject& rock = rt.createObject("Rock");
        // The rocks hang at z = 36, beyond the zone, which ends at z = 32, so they do not enter it
        // themselves.
        rock.transform().setPosition({-8.f + 2 * i, 6, 36});
        rock.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(1, 1, 1));
        auto& b = rock.addComponent<kb::Rigidbody>(300.f);
        // Kinematic bodies ignore gravity, which holds the rocks up until the slide releases them.
        b.setKinematic(true);
        slide.Stone.push_back(b);
        rocks.push_back(&b);
    }
    // A car drives through: nothing moves.
    kb::GameObject& car = rt.createObject("Car");
    car.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(2, 2, 4));
    car.addComponent<kb::Rigidbody>(900.f).setKinematic(true);
    car.transform().setPosition({0, 0, 30});
    seconds(0.5);
    for (auto* r : rocks) EXPECT_TRUE(r->isKinematic());
    // Takes the car out of the zone, so that only the bus can set off the slide.
    car.transform().setPosition({0, 0, 80});
    // The bus (kinematic while placed by a test) does.
    body->setKinematic(true);
    bus->transform().setPosition({0, 0, 30});
    seconds(1.0);
    for (auto* r : rocks) {
        EXPECT_FALSE(r->isKinematic());
        // A free fall of 1 s covers about 4.9 m, from a height of 6 to about 1.1, so a limit of 2
        // leaves some slack.
        EXPECT_LT(r->transform().position().y, 2.f) << "released rocks fall";
    }
}
