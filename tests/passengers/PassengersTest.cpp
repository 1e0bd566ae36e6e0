#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "passengers/BoardingCounter.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Text.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::MoveCharacter;
using kerbside::RandomCharactersController;

TEST(GetUniqueRandom, DrawsEachIndexOnceThenRefillsOnlyWhenAsked) {
    kb::Runtime rt;
    auto& set = rt.createObject("Characters").addComponent<RandomCharactersController>();
    std::set<int> drawn;
    for (int i = 0; i < 10; ++i) drawn.insert(set.GetUniqueRandom(true));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(set.list.empty());
    EXPECT_EQ(set.GetUniqueRandom(false), -1);
    EXPECT_TRUE(set.list.empty()) << "a draw without refill must leave the list empty";
    int again = set.GetUniqueRandom(true);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, 9);
    EXPECT_EQ(set.list.size(), 9u);
}

class Passengers : public kbtest::MiniLevel, public ::testing::WithParamInterface<int> {
protected:
    kerbside::PassengersSitPositions& seats() { return *bus().getComponent<kerbside::PassengersSitPositions>(); }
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
        for (int i = 0; i < 60 * 7 && !doorButton->activeSelf(); ++i) frames(1);
        ASSERT_TRUE(doorButton->activeSelf()) << "the bay did not complete";
        lever(kDrive);
    }
    /// Steps frames until the predicate holds (at most `limit` seconds).
    template <class Pred>
    bool until(Pred done, double limit = 30) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    bool boarded() { return !level().isPassengerPicked; }
};

TEST_P(Passengers, SlotsAreDrawnWithoutRepeatsUntilTheTenAreUsedAndSeatedBySlot) {
    data.passengers = GetParam();
    build();
    auto chosen = slots();
    ASSERT_EQ(chosen.size(), static_cast<size_t>(GetParam()));
    std::set<kb::GameObject*> firstTen(chosen.begin(), chosen.begin() + std::min<size_t>(10, chosen.size()));
    EXPECT_EQ(firstTen.size(), std::min<size_t>(10, chosen.size())) << "a character chosen twice among the first ten";
    if (chosen.size() == 12) {
        EXPECT_NE(chosen[10], chosen[11]) << "the refilled list repeated within itself";
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        ASSERT_NE(chosen[i], nullptr);
        EXPECT_TRUE(chosen[i]->activeSelf());
        // A character in two slots goes to the later slot's seat.
        size_t last = i;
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
    const kb::Vec3 stoppedAt = gc->VehicleOriginalPos;
    const kb::Vec3 onMark = bus().transform().position();
    ASSERT_GT(kb::distance(stoppedAt, onMark), 0.3f);

    gc->DoorOpen();
    EXPECT_TRUE(doorsOpen());
    // Each arrival is handled on the frame after the agent reports it.
    std::vector<int> reachedFrame(4, -1), boardedFrame(4, -1);
    int frame = 0;
    ASSERT_TRUE(until([&] {
        ++frame;
        for (int i = 0; i < 4; ++i) {
            kb::GameObject* p = slots()[i];
            if (reachedFrame[i] < 0 && walker(p).reachedAtDestination) reachedFrame[i] = frame;
            if (boardedFrame[i] < 0 && p->transform().parent() == &bus().transform()) boardedFrame[i] = frame;
        }
        return boarded();
    }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boardedFrame[i], reachedFrame[i] + 1) << "slot " << i;
        kb::GameObject* p = slots()[i];
        EXPECT_FALSE(p->activeSelf());
        EXPECT_TRUE(walker(p).isPassengerDrop);
        EXPECT_FALSE(walker(p).isPassengerPick);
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
    EXPECT_GT(kb::distance(bus().transform().position(), stoppedAt), 20.f);
}

TEST_F(Boarding, TheCounterShowsHowManyAreAboardWhileThePassengersWalkIn) {
    data.passengers = 3;
    build();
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
        if (shown.activeSelf()) seen.insert(text.text);
        return boarded();
    }));
    frames(1);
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
    for (auto* p : slots()) left.push_back(walker(p).Agent->remainingDistance());
    gc->DoorOpen();
    frames(1);
    for (size_t i = 0; i < left.size(); ++i) {
        MoveCharacter& w = walker(slots()[i]);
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

class DropOff : public Passengers {
protected:
    int coins() { return rt.store().getInt("TotalCoins"); }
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
    for (auto* p : slots()) seatedAt.push_back(p->transform().position());

    gc->DoorOpen();
    EXPECT_TRUE(doorsOpen());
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
    seconds(0.9);
    EXPECT_EQ(coins(), before);
    seconds(0.2);
    EXPECT_EQ(coins(), before + data.cashReward);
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
    EXPECT_TRUE(slots()[2]->activeSelf());
    EXPECT_FALSE(slots()[3]->activeSelf());
    seconds(0.25);  // 4.2 s
    EXPECT_TRUE(slots()[3]->activeSelf());
    ASSERT_TRUE(until([&] { return coins() != before; }, 40));
    seconds(5);
    EXPECT_EQ(coins(), before + data.cashReward);
}

}  // namespace
