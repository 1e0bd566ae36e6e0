/*
 * These tests run a small level frame by frame and follow its passengers from the random draw of
 * characters, through the walk to their seats, to the drop-off and the payout. The shared fixture
 * finds the bus, the seats and the walkers, parks the bus, and steps frames until a condition
 * holds. Order matters: a test sets `data.passengers`, then calls `build()`, then parks, and then
 * presses the door. Later fixtures build on this one, adding a geometric check of each step
 * against the bus outline and a ready-made ride to the drop stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <set>

#include "passengers/BoardingCounter.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/ui/Text.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::MoveCharacter;
using kerbside::RandomCharactersController;

// Ten draws that yield the ten values 0 to 9 prove both the range and the absence of repeats,
// since one duplicate would leave the set short.
TEST(GetUniqueRandom, DrawsEachIndexOnceThenRefillsOnlyWhenAsked) {
    kb::Runtime rt;
    auto& set = rt.createObject("Characters").addComponent<RandomCharactersController>();
    std::set<int> drawn;
    for (int i = 0; i < 10; ++i) drawn.insert(set.GetUniqueRandom(true));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(set.list.empty());
    // With the list empty and no refill allowed, -1 is the answer, so a caller must not use the
    // result as an index unchecked.
    EXPECT_EQ(set.GetUniqueRandom(false), -1);
    EXPECT_TRUE(set.list.empty()) << "a draw without refill must leave the list empty";
    int again = set.GetUniqueRandom(true);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, 9);
    // The refill puts ten indices back and the same call takes one out, which leaves nine.
    EXPECT_EQ(set.list.size(), 9u);
}

class Passengers : public kbtest::MiniLevel, public ::testing::WithParamInterface<int> {
protected:
    // The component is dereferenced without a null check, so this may be called once `build()` has
    // made the bus.
    kerbside::PassengersSitPositions& seats() { return *bus().getComponent<kerbside::PassengersSitPositions>(); }
    // Gives one pointer per slot, in slot order. With more than ten slots the same character can
    // appear twice, so the index identifies the slot and the pointer does not.
    std::vector<kb::GameObject*> slots() {
        std::vector<kb::GameObject*> out;
        for (auto& p : passengerSet().Passengers) out.push_back(p.get());
        return out;
    }
    MoveCharacter& walker(kb::GameObject* p) { return *p->getComponent<MoveCharacter>(); }
    bool doorsOpen() {
        return seats().doors.at(0)->getComponent<kb::Animator>()->getBool("DoorOpen");
    }

    /// Parks in a bay a little off the stop mark and waits for the door button.
    void park(const content::StopSite& stop) {
        placeBus(stop, 0.35f, -0.25f);
        lever(kPark);
        // Waits up to 7 seconds, 420 frames at 60 a second, and leaves the loop on the frame the
        // button appears. The assertion after it tells a timeout from success.
        for (int i = 0; i < 60 * 7 && !doorButton->activeSelf(); ++i) frames(1);
        // A fatal assertion leaves this helper but not the test that called it, and the lever then
        // stays in park.
        ASSERT_TRUE(doorButton->activeSelf()) << "the bay did not complete";
        lever(kDrive);
    }
    /// Steps frames until the predicate holds (at most `limit` seconds).
    template <class Pred>
    bool until(Pred done, double limit = 30) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // default of 30 seconds allows 1800 steps.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        // The loop ends on a step, so this last test is what sees the state after the final frame.
        return done();
    }
    // The flag stays true for as long as the pickup stage runs and turns false when everyone is
    // aboard, hence the negation.
    bool boarded() { return !level().isPassengerPicked; }
};

// Runs with 10 slots, which use up the list exactly, and with 12, which force a refill for the
// last two.
TEST_P(Passengers, SlotsAreDrawnWithoutRepeatsUntilTheTenAreUsedAndSeatedBySlot) {
    data.passengers = GetParam();
    build();
    auto chosen = slots();
    ASSERT_EQ(chosen.size(), static_cast<size_t>(GetParam()));
    std::set<kb::GameObject*> firstTen(chosen.begin(), chosen.begin() + std::min<size_t>(10, chosen.size()));
    EXPECT_EQ(firstTen.size(), std::min<size_t>(10, chosen.size())) << "a character chosen twice among the first ten";
    if (chosen.size() == 12) {
        // Slots 10 and 11 are both drawn from the refilled list, so they must differ from each
        // other, though either may repeat one of the first ten.
        EXPECT_NE(chosen[10], chosen[11]) << "the refilled list repeated within itself";
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        ASSERT_NE(chosen[i], nullptr);
        EXPECT_TRUE(chosen[i]->activeSelf());
        // A character in two slots goes to the later slot's seat.
        size_t last = i;
        // Finds the last slot that holds this character. If one stands in slots 3 and 11, both
        // rounds of the outer loop expect the seat of slot 11, because a walker has a single
        // destination.
        for (size_t j = i + 1; j < chosen.size(); ++j)
            if (chosen[j] == chosen[i]) last = j;
        EXPECT_EQ(walker(chosen[i]).DestinationPosition.get(), seats().Positions[last].get()) << "slot " << i;
        EXPECT_TRUE(walker(chosen[i]).isPassengerPick);
        EXPECT_FALSE(walker(chosen[i]).Agent->enabled()) << "passengers wait until the doors open";
    }
}

INSTANTIATE_TEST_SUITE_P(TenAndTwelveSlots, Passengers, ::testing::Values(10, 12));

class Boarding : public Passengers {};

TEST_F(Boarding, EveryoneWalksAboardAndTheStageEndsOnceWithTheBusWhereThePlayerStopped) {
    data.passengers = 4;
    build();
    park(pickStop());
    // By now the bus has been moved onto the mark, and this field still holds the place where the
    // player stopped. Both are saved here because the end of the stage is compared with the first.
    const kb::Vec3 stoppedAt = gc->VehicleOriginalPos;
    const kb::Vec3 onMark = bus().transform().position();
    // Without a real gap between the two places, the later check that the bus is back where the
    // player stopped would pass even if nothing had moved it.
    ASSERT_GT(kb::distance(stoppedAt, onMark), 0.3f);

    gc->DoorOpen();
    EXPECT_TRUE(doorsOpen());
    // Each arrival is handled on the frame after the agent reports it.
    std::vector<int> reachedFrame(4, -1), boardedFrame(4, -1);
    // Counts calls of the condition, one for each frame looked at. Just the differences between
    // the recorded numbers matter, not where the count starts.
    int frame = 0;
    ASSERT_TRUE(until([&] {
        ++frame;
        for (int i = 0; i < 4; ++i) {
            kb::GameObject* p = slots()[i];
            // The -1 marks "not seen yet", so each number is written once, on the first frame that
            // shows the change.
            if (reachedFrame[i] < 0 && walker(p).reachedAtDestination) reachedFrame[i] = frame;
            if (boardedFrame[i] < 0 && p->transform().parent() == &bus().transform()) boardedFrame[i] = frame;
        }
        return boarded();
    }));
    for (int i = 0; i < 4; ++i) {
        // Reaching the door side and being attached to the bus are two events one frame apart. A
        // passenger whose arrival is seen on frame 200 must have the bus as parent on frame 201.
        EXPECT_EQ(boardedFrame[i], reachedFrame[i] + 1) << "slot " << i;
        kb::GameObject* p = slots()[i];
        EXPECT_FALSE(p->activeSelf());
        EXPECT_TRUE(walker(p).isPassengerDrop);
        EXPECT_FALSE(walker(p).isPassengerPick);
        // Aboard, every passenger faces a quarter turn in the bus, whatever its seat's facing.
        const kb::Quat seated = p->transform().localRotation(), quarterTurn = kb::eulerToQuat({0, 90, 0});
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1. Comparing the components directly could fail on an equal
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(seated, quarterTurn)), 1.f, 1e-5f)
            << "slot " << i << " local yaw " << p->transform().localEulerAngles().y;
    }
    EXPECT_NE(*std::min_element(boardedFrame.begin(), boardedFrame.end()),
              *std::max_element(boardedFrame.begin(), boardedFrame.end()))
        << "passengers from different spots should arrive apart";

    // The end of the pickup stage.
    frames(1);
    EXPECT_FALSE(doorsOpen());
    EXPECT_TRUE(seats().SitCharacter->activeSelf());
    EXPECT_TRUE(level().isPassengerDropped);
    EXPECT_FALSE(level().PickLocation_Map) << "the pickup marker is removed from the map";
    EXPECT_TRUE(level().DropLocation_Map->gameObject().activeSelf());
    EXPECT_FALSE(level().passengersPickController->AnimCamera->activeSelf());
    EXPECT_LT(kb::distance(bus().transform().position(), stoppedAt), 0.01f) << "the bus must stand where the player stopped";
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_FALSE(doorButton->activeSelf());
    EXPECT_FALSE(pickupBay().gameObject().activeSelf());
    EXPECT_TRUE(dropBay().gameObject().activeSelf());

    // It ran once: nothing puts the bus back again once it drives off.
    placeBus(pickStop(), 30.f);
    seconds(1);
    // The bus was sent 30 away from the mark. If the end of the stage ran again in the second that
    // has passed, the bus would be back near `stoppedAt`, far below the limit of 20.
    EXPECT_GT(kb::distance(bus().transform().position(), stoppedAt), 20.f);
}

TEST_F(Boarding, TheCounterShowsHowManyAreAboardWhileThePassengersWalkIn) {
    data.passengers = 3;
    build();
    // The counter sits on the parent and the panel is its child, so hiding the panel leaves the
    // object that carries the counter active and able to show it again.
    kb::GameObject& readout = rt.createObject("BoardingReadout");
    kb::GameObject& shown = rt.createObject("BoardingCount", &readout.transform());
    auto& text = shown.addComponent<kb::Text>();
    auto& counter = readout.addComponent<kerbside::BoardingCounter>();
    counter.Panel = shown;
    counter.Label = text;
    park(pickStop());
    frames(2);
    EXPECT_FALSE(shown.activeSelf()) << "nothing to count before the doors open";

    gc->DoorOpen();
    frames(1);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(text.text, "0/3 boarded");
    // Every count from 0 to 3 is shown in turn, then the read-out goes with the stage.
    std::set<std::string> seen{text.text};
    ASSERT_TRUE(until([&] {
        // Text is collected just while the panel is visible, because a hidden label may still hold
        // an old count.
        if (shown.activeSelf()) seen.insert(text.text);
        return boarded();
    }));
    frames(1);
    // Comparing whole sets rules out skipped counts and unexpected texts alike, so "3/3 boarded"
    // must not be visible on any frame sampled here.
    EXPECT_EQ(seen, (std::set<std::string>{"0/3 boarded", "1/3 boarded", "2/3 boarded"}))
        << "the last arrival ends the stage in the same frame it is counted";
    EXPECT_FALSE(shown.activeSelf());
}

TEST_F(Boarding, ASecondDoorPressWhileWalkingChangesNothing) {
    data.passengers = 3;
    build();
    park(pickStop());
    gc->DoorOpen();
    seconds(1);
    for (auto* p : slots()) EXPECT_EQ(walker(p).Controller->currentStateName(), "Walk") << "walking people show it";
    std::vector<float> left;
    // The distances are taken before the second press. A walk that started over would show a
    // longer distance than the one saved here.
    for (auto* p : slots()) left.push_back(walker(p).Agent->remainingDistance());
    gc->DoorOpen();
    frames(1);
    for (size_t i = 0; i < left.size(); ++i) {
        MoveCharacter& w = walker(slots()[i]);
        // A passenger who got aboard in the meantime has this flag cleared and is left out, as its
        // walk to the seat is over.
        if (w.isPassengerPick) {
            EXPECT_LE(w.Agent->remainingDistance(), left[i]) << "slot " << i << " started over";
        }
    }
    ASSERT_TRUE(until([&] { return boarded(); }));
    for (auto* p : slots()) {
        EXPECT_EQ(p->transform().parent(), &bus().transform());
        EXPECT_TRUE(walker(p).Controller->getBool("Sit"));
    }
}

// The way in and out of the bus: every step a passenger takes, seen in the
// bus's own frame, crosses the outline of the body only at the front door.
class ThroughTheDoor : public Passengers {
protected:
    // The outline and the door place come from the first shipped bus, so the checks hold as long
    // as `build()` uses that same bus.
    const content::BusSpec& spec = content::shippedBuses().at(0);
    static constexpr float kDoorHalfWidth = 0.55f;  // the door panel is 1.1 m long

    /// Where the segment a-b (bus frame) crosses the body's outline, if it
    /// does anywhere but the front door: a description, else empty.
    std::string wrongCrossing(const kb::Vec3& a, const kb::Vec3& b) const {
        // Half the width and half the length, because the bus frame has its origin in the middle
        // of the body. Height is ignored, which makes the outline a flat rectangle.
        const float hx = spec.width * 0.5f, hz = spec.length * 0.5f;
        auto inside = [&](const kb::Vec3& p) { return std::abs(p.x) < hx && std::abs(p.z) < hz; };
        // Neither end is inside, so 19 points between them are tested. A walking step is short,
        // which puts these points close together; a long segment is sampled more coarsely.
        if (inside(a) == inside(b) && !inside(a)) {
            // Both outside: it may still cut a corner of the body.
            for (int i = 1; i < 20; ++i)
                if (inside(a + (b - a) * (i / 20.f))) return "cuts through the body";
            return {};
        }
        if (inside(a) == inside(b)) return {};
        // In or out: where it crosses the outline.
        float lo = 0, hi = 1;
        // Bisection: `lo` stays on the side of `a` and `hi` on the side of `b`. With a half width
        // of 1.25 and x running from 2 to 0, the first middle (x = 1) is inside and moves `hi` to
        // 0.5, the next (x = 1.5) is outside and moves `lo` to 0.25, and both close in on 0.375,
        // where x is 1.25.
        for (int i = 0; i < 40; ++i) {
            float mid = (lo + hi) * 0.5f;
            (inside(a + (b - a) * mid) == inside(a) ? lo : hi) = mid;
        }
        const kb::Vec3 at = a + (b - a) * lo;
        // The door is on the positive x side, so the point must lie on that wall and within 0.55
        // of the door's z. For a door at z = 3, a crossing at 3.4 passes and one at 3.6 does not.
        // Crossings of the front or rear end fail the wall test unless they are right at the
        // corner.
        const bool door = at.x > 0 && std::abs(std::abs(at.x) - hx) < 0.05f && std::abs(at.z - spec.doors.at(0)) <= kDoorHalfWidth;
        if (door) return {};
        char where[96];
        std::snprintf(where, sizeof where, "crosses the body side at (%.2f, %.2f)", at.x, at.z);
        return where;
    }

    /// Each active passenger's position in the bus's frame, every frame, for `limit` seconds or until done().
    template <class Done>
    bool follow(std::vector<std::vector<kb::Vec3>>& tracks, Done done, double limit = 40) {
        tracks.resize(slots().size());
        return until([&] {
            for (size_t i = 0; i < slots().size(); ++i) {
                kb::GameObject* p = slots()[i];
                // Positions are stored in the bus's frame, so a movement of the bus itself does
                // not look like a step. When a passenger disappears, a single marker is added, and
                // none is added before it has first been seen.
                if (p->activeInHierarchy()) tracks[i].push_back(bus().transform().inverseTransformPoint(p->transform().position()));
                else if (!tracks[i].empty() && tracks[i].back().y != kGap) tracks[i].push_back(kb::Vec3(0, kGap, 0));
            }
            return done();
        }, limit);
    }
    // Only y carries the mark. It can be compared exactly because the same constant is stored and
    // tested.
    static constexpr float kGap = -1000.f;  // a passenger out of sight between two samples

    void expectThroughTheDoor(const std::vector<std::vector<kb::Vec3>>& tracks, const char* stage) {
        for (size_t i = 0; i < tracks.size(); ++i) {
            // A track that is empty or nearly so would pass the crossing check without having
            // tested anything.
            ASSERT_GT(tracks[i].size(), 10u) << stage << ": slot " << i << " never walked";
            for (size_t k = 0; k + 1 < tracks[i].size(); ++k) {
                // The marker has x and z of 0, which counts as inside the body, so a pair that
                // contains it would be reported as a step through a wall.
                if (tracks[i][k].y == kGap || tracks[i][k + 1].y == kGap) continue;
                std::string wrong = wrongCrossing(tracks[i][k], tracks[i][k + 1]);
                ASSERT_TRUE(wrong.empty()) << stage << ": slot " << i << " step " << k << " " << wrong;
            }
        }
    }
};

TEST_F(ThroughTheDoor, APassengersWayToItsSeatAndBackOutGoesThroughTheDoor) {
    data.passengers = 6;
    build();
    park(pickStop());
    // The check would catch a walker going straight for its seat (as people
    // once did): from the stop, most seats lie behind the side wall.
    int straightThroughAWall = 0;
    for (size_t i = 0; i < slots().size(); ++i) {
        const kb::Vec3 from = bus().transform().inverseTransformPoint(slots()[i]->transform().position());
        // The seat's local position is used as a point in the bus's frame, which requires the
        // seats to hang directly under the bus.
        const kb::Vec3 seat = seats().Positions[i]->transform().localPosition();
        if (!wrongCrossing(from, seat).empty()) ++straightThroughAWall;
    }
    // At least three of the six straight lines must be rejected. This shows that the check can
    // fail, so its silence during the real walk means something.
    EXPECT_GE(straightThroughAWall, 3);

    gc->DoorOpen();
    std::vector<std::vector<kb::Vec3>> in;
    ASSERT_TRUE(follow(in, [&] { return boarded(); }));
    expectThroughTheDoor(in, "boarding");
    // The helper's fatal assertions return from the helper alone. The test has to stop here
    // itself, since the lines below index tracks that were found to be long enough.
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < in.size(); ++i) {
        const kb::Vec3 seat = seats().Positions[i]->transform().localPosition();
        // If the track ends with a marker, the entry before it is the last real position, because
        // two markers never follow each other.
        kb::Vec3 last = in[i].back().y == kGap ? in[i][in[i].size() - 2] : in[i].back();
        EXPECT_LT(std::hypot(last.x - seat.x, last.z - seat.z), 0.75f) << "slot " << i << " sat down away from its seat";
    }

    frames(2);
    park(dropStop());
    gc->DoorOpen();
    std::vector<std::vector<kb::Vec3>> out;
    // The payout marks the end of the drop-off. The balance is read before any frame is stepped,
    // so the change cannot be missed.
    const int before = rt.store().getInt("TotalCoins");
    ASSERT_TRUE(follow(out, [&] { return rt.store().getInt("TotalCoins") != before; }));
    expectThroughTheDoor(out, "alighting");
    for (size_t i = 0; i < out.size(); ++i) {
        const kb::Vec3 last = out[i].back().y == kGap ? out[i][out[i].size() - 2] : out[i].back();
        // The door side is at positive x, so a last position beyond half the width is outside and
        // on the pavement side.
        EXPECT_GT(last.x, spec.width * 0.5f) << "slot " << i << " stayed inside";
    }
}

TEST_F(ThroughTheDoor, WithNoWayInNobodyBoardsAndEachSaysWhyWhileTheClockRuns) {
    data.passengers = 3;
    build();
    bus().getComponent<kb::NavObstacle>()->doorways.clear();  // a bus with its door welded shut
    park(pickStop());
    // Capturing starts before the door press, so warnings given during the press itself are kept
    // as well.
    kb::LogCapture capture;
    gc->DoorOpen();
    // Nothing is expected to happen, so there is no condition to wait for, and a fixed time is run
    // instead.
    seconds(20);
    EXPECT_TRUE(level().isPassengerPicked) << "the level stays in its pickup stage";
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_FALSE(canvas->activeSelf()) << "the driving controls stay hidden";
    const float hx = spec.width * 0.5f, hz = spec.length * 0.5f;
    for (auto* p : slots()) {
        EXPECT_NE(p->transform().parent(), &bus().transform());
        EXPECT_FALSE(walker(p).Agent->hasPath());
        const kb::Vec3 local = bus().transform().inverseTransformPoint(p->transform().position());
        EXPECT_FALSE(std::abs(local.x) < hx && std::abs(local.z) < hz) << p->name() << " got into the bus";
        EXPECT_TRUE(capture.contains("NavAgent on '" + p->name() + "': no path to", kb::LogLevel::Warning));
    }
}

class DropOff : public Passengers {
protected:
    int coins() { return rt.store().getInt("TotalCoins"); }
    // The caller sets the number of passengers first. Fatal assertions in here end just this
    // helper, which is why its callers test `HasFatalFailure()` before going on.
    void boardAndDriveToTheDrop() {
        build();
        park(pickStop());
        gc->DoorOpen();
        ASSERT_TRUE(until([&] { return boarded(); }));
        frames(2);
        park(dropStop());
    }
};

TEST_F(DropOff, PassengersAlightOneEvery1_5sFromTheirSeatsAndTheLevelCompletesOnce) {
    data.passengers = 3;
    boardAndDriveToTheDrop();
    if (HasFatalFailure()) return;
    const int before = coins();
    std::vector<kb::Vec3> seatedAt;
    // The passengers are hidden at this point but their transforms can still be read. The bus
    // stays parked, so these world positions remain valid for the comparison below.
    for (auto* p : slots()) seatedAt.push_back(p->transform().position());

    gc->DoorOpen();
    EXPECT_TRUE(doorsOpen());
    // The first release is due at about 1.1 s, and the checks at 1.05 s and 1.15 s enclose it. The
    // next two follow at about 2.6 s and 4.1 s.
    seconds(1.05);
    EXPECT_TRUE(seats().SitCharacter->activeSelf());
    for (auto* p : slots()) EXPECT_FALSE(p->activeSelf());
    seconds(0.1);  // 1.15 s: the first shows up at its seat, the seated figures go
    EXPECT_FALSE(seats().SitCharacter->activeSelf());
    EXPECT_TRUE(slots()[0]->activeSelf());
    EXPECT_LT(kb::distance(slots()[0]->transform().position(), seatedAt[0]), 0.2f) << "must reappear at its seat";
    EXPECT_FALSE(slots()[1]->activeSelf());
    seconds(1.5);  // 2.65 s
    EXPECT_TRUE(slots()[1]->activeSelf());
    EXPECT_FALSE(slots()[2]->activeSelf());
    seconds(1.5);  // 4.15 s
    EXPECT_TRUE(slots()[2]->activeSelf());

    // Out on the pavement, each stands still at its drop point; the level
    // completes one second after the last arrival.
    ASSERT_TRUE(until([&] {
        // Being handed back from the bus to the passenger set is the sign that a passenger has
        // finished its walk out.
        for (auto* p : slots())
            if (p->transform().parent() != &passengerSet().transform()) return false;
        return true;
    }));
    for (size_t i = 0; i < slots().size(); ++i) {
        MoveCharacter& w = walker(slots()[i]);
        EXPECT_FALSE(w.Agent->enabled());
        EXPECT_FALSE(w.Controller->enabled());
        EXPECT_LT(w.Agent->remainingDistance(), 0.5f);
    }
    EXPECT_FALSE(doorsOpen());
    // 0.9 s is just short of the one-second delay and the next 0.2 s passes it, so the reward must
    // come between the two checks.
    seconds(0.9);
    EXPECT_EQ(coins(), before);
    seconds(0.2);
    EXPECT_EQ(coins(), before + data.cashReward);
    // Three more seconds give a repeated completion time to show up as a second payment.
    seconds(3);
    EXPECT_EQ(coins(), before + data.cashReward);
}

TEST_F(DropOff, ASecondDoorPressReleasesTheRestFasterAndPaysOnce) {
    data.passengers = 4;
    boardAndDriveToTheDrop();
    if (HasFatalFailure()) return;
    const int before = coins();
    gc->DoorOpen();
    seconds(1.2);  // slot 0 out
    gc->DoorOpen();
    // The second release starts at 2.3 s on the shared counter: slot 2 shows at
    // 3.8 s and slot 3 at 4.1 s (one release alone: 4.1 s and 5.6 s).
    seconds(2.75);  // 3.95 s
    // 1.2 s and 2.75 s make 3.95 s, which lies after the 3.8 s due with two releases and before
    // the 4.1 s due with one. Slot 2 being visible therefore proves that the second press took
    // effect.
    EXPECT_TRUE(slots()[2]->activeSelf());
    EXPECT_FALSE(slots()[3]->activeSelf());
    seconds(0.25);  // 4.2 s
    EXPECT_TRUE(slots()[3]->activeSelf());
    ASSERT_TRUE(until([&] { return coins() != before; }, 40));
    // Both releases run to their end in this time, so a second reward from the other one would be
    // seen.
    seconds(5);
    EXPECT_EQ(coins(), before + data.cashReward);
}

}  // namespace
