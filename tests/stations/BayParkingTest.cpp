#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "stations/ParkingControllerPump.h"
#include "stations/ParkingControllerService.h"
#include "stations/agentMove.h"
#include "tests/stations/MiniLevel.h"

namespace {

using kerbside::PerfectParking;

class BayParking : public kbtest::MiniLevel {};

TEST_F(BayParking, FourContactsAndParkFillFiveSecondsThenPlaceTheBusOnTheStopMark) {
    build();
    auto& bay = pickupBay();
    ASSERT_TRUE(bay.gameObject().activeInHierarchy()) << "confirming the mission arms the pickup bay";
    EXPECT_FALSE(panel->activeSelf());

    placeBus(pickStop(), 0.4f, -0.3f);  // inside the tolerance on both axes
    EXPECT_EQ(PerfectParking::counter, 4);
    EXPECT_TRUE(panel->activeSelf());
    const kb::Vec3 stoppedAt = bus().transform().position();

    lever(kPark);
    seconds(2.5);
    EXPECT_TRUE(bay.TimeStarted);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(bay.gameObject().activeSelf());
    seconds(2.6);

    // Completion: panel gone, count cleared, the bus on its stop mark, the
    // pose it had kept for later, the bay camera on, door button instead of
    // controls, and the bay off for good.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PerfectParking::counter, 0);
    EXPECT_LT(kb::distance(gc->VehicleOriginalPos, stoppedAt), 0.01f);
    EXPECT_LT(kb::distance(bus().transform().position(), bay.VehicleStopPosition[0]->transform().position()), 0.01f);
    EXPECT_TRUE(bay.ParkingCamera->activeInHierarchy()) << "the bay camera shows the stop (the bay itself is off now)";
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_FALSE(bay.gameObject().activeSelf());
}

class BayParkingOnLevel : public kbtest::MiniLevel, public ::testing::WithParamInterface<int> {};

TEST_P(BayParkingOnLevel, LeverInDriveShowsThePanelButNoFillAndTheHandOnTheFirstLevelOnly) {
    const int selected = GetParam();
    build(2, selected);
    fill->setFillAmount(1.f);  // as a bay completed before leaves the shared fill
    placeBus(pickStop());
    seconds(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(pickupBay().TimeStarted);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
    EXPECT_EQ(hand->activeSelf(), selected == 0);

    // Out of the bay: the hand goes 2 s after it last held.
    placeBus(pickStop(), -30.f);
    seconds(1.5);
    EXPECT_EQ(hand->activeSelf(), selected == 0);
    seconds(0.7);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecondLevel, BayParkingOnLevel, ::testing::Values(0, 1));

TEST_F(BayParking, LeverBackToDriveAfterTheFillBeganStillCompletes) {
    build();
    placeBus(pickStop());
    lever(kPark);
    seconds(1);
    lever(kDrive);
    seconds(4.2);
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_FALSE(pickupBay().gameObject().activeSelf());
}

TEST_F(BayParking, LosingAMarkerMidFillResetsTheTimerAndHidesThePanel) {
    build();
    placeBus(pickStop());
    lever(kPark);
    seconds(3);
    placeBus(pickStop(), 1.6f);  // past the tolerance: the rear markers are free
    EXPECT_LE(PerfectParking::counter, 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(pickupBay().TimeStarted);
    EXPECT_FLOAT_EQ(pickupBay().TimeValue, 0.f);

    placeBus(pickStop());  // back in, still in P: the fill starts again from 0
    seconds(4);
    EXPECT_FALSE(doorButton->activeSelf()) << "the earlier 3 s must not count";
    seconds(1.2);
    EXPECT_TRUE(doorButton->activeSelf());
}

TEST_F(BayParking, ABusRollingInNeutralStillCompletesAndIsPlacedOnTheMark) {
    build();
    lever(kPark);
    // Creeping forward at 0.1 m/s through the accepted zone.
    for (int i = 0; i < 60 * 6 && !doorButton->activeSelf(); ++i) {
        placeBus(pickStop(), -0.7f + 0.1f * i / 60.f, 0, 0);
        frames(1);
    }
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_LT(kb::distance(bus().transform().position(), pickupBay().VehicleStopPosition[0]->transform().position()), 0.01f);
}

// The edge of "more than three contacts": with one marker's trigger off the
// bus stands on exactly three, which must not show the panel nor start the
// fill in P; the fourth contact then does.
TEST_F(BayParking, ThreeContactsAreNotEnoughEvenInPark) {
    build();
    auto& bay = pickupBay();
    ASSERT_EQ(bay.parking.size(), 4u);
    kb::Collider* lastMarker = bay.parking[3]->gameObject().getComponent<kb::Collider>();
    ASSERT_NE(lastMarker, nullptr);
    lastMarker->setEnabled(false);

    placeBus(pickStop());
    ASSERT_EQ(PerfectParking::counter, 3);
    lever(kPark);
    seconds(6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(bay.TimeStarted);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
    EXPECT_FALSE(doorButton->activeSelf());

    lastMarker->setEnabled(true);
    frames(4);
    EXPECT_EQ(PerfectParking::counter, 4);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(bay.TimeStarted);
    seconds(5.2);
    EXPECT_TRUE(doorButton->activeSelf());
}

// The shared count starts at 0 and is not carried from an earlier scene:
// three markers never accept the bus, and a reload while touching the
// markers leaves no stale contacts behind.
TEST_F(BayParking, TheSharedCountNeedsFourMarkersAndDoesNotOutliveTheScene) {
    build();
    placeBus(pickStop(), 0, 1.3f);  // too far toward the kerb: only the kerb-side pair
    EXPECT_EQ(PerfectParking::counter, 2);
    placeBus(pickStop(), 1.4f, 0);  // too far forward: only the front pair
    EXPECT_EQ(PerfectParking::counter, 2);
    lever(kPark);
    seconds(6);
    EXPECT_FALSE(doorButton->activeSelf());

    placeBus(pickStop());
    EXPECT_EQ(PerfectParking::counter, 4);
    rt.scenes().add("Empty", [](kb::Runtime&) {});
    rt.loadScene("Empty");
    frames(1);
    EXPECT_EQ(PerfectParking::counter, 0) << "contacts of the unloaded scene still counted";
}

// The pump and service bays share the steps and differ in their tails: the
// lever back to D, their dialog or worker, and markers that count again.
using kerbside::agentMove;

class StationBay : public kbtest::MiniLevel, public ::testing::WithParamInterface<content::BayKind> {};

TEST_P(StationBay, TailReturnsTheLeverAndRearmsTheMarkers) {
    {
        const content::BayKind kind = GetParam();
        build();
        content::StopSite site = dropStop();
        kb::Scrollbar* lever = nullptr;
        kb::GameObject* offer = nullptr;
        agentMove* walk = nullptr;
        kerbside::ParkingBay* bay = nullptr;
        {
            kb::Runtime::BuildScope scope(rt);
            content::BayOptions options{"StationBay", kind, 0.8f, content::busFootprints(content::shippedBuses())};
            bay = content::buildBay(rt, site, options, nullptr).bay;
            kb::GameObject& leverObject = rt.createObject("Lever");
            lever = &leverObject.addComponent<kb::Scrollbar>();
            lever->numberOfSteps = 3;
            lever->onValueChanged.bind(*dash, "GearLever");
            if (kind == content::BayKind::Pump) {
                auto& pump = static_cast<kerbside::ParkingControllerPump&>(*bay);
                offer = &rt.createObject("FuelOffer");
                offer->setActive(false);
                pump.fuelFilling = offer;
                pump.sBar = lever;
            } else {
                auto& service = static_cast<kerbside::ParkingControllerService&>(*bay);
                kb::GameObject& worker = rt.createObject("Worker");
                worker.transform().setPosition(site.bayCentre + kb::Vec3(0, 0, 30));  // away from its start
                walk = &worker.addComponent<agentMove>();
                kb::GameObject& start = rt.createObject("WorkerStart");
                start.transform().setPosition(site.bayCentre + kb::Vec3(-6, 0, 10));
                walk->StartPos = start;
                walk->setEnabled(false);
                service.worker = worker;
                service.sBar = lever;
            }
            bay->gameObject().setActive(true);
        }
        placeBus(site);
        lever->setValue(0.5f);
        ASSERT_TRUE(dash->neutralGear());
        seconds(5.2);
        EXPECT_FLOAT_EQ(lever->value(), 0.f);
        EXPECT_FALSE(dash->neutralGear()) << "the lever's event put the bus back in D";
        EXPECT_TRUE(bay->ParkingCamera->activeSelf());
        EXPECT_FALSE(canvas->activeSelf());
        EXPECT_FALSE(doorButton->activeSelf()) << "the door button keeps its state";
        EXPECT_TRUE(bay->gameObject().activeSelf()) << "station bays stay";
        EXPECT_EQ(PerfectParking::counter, 0);
        if (offer) {
            EXPECT_TRUE(offer->activeSelf());
        }
        if (walk) {
            EXPECT_TRUE(walk->enabled());
        }

        seconds(kind == content::BayKind::Pump ? 2.1 : 0.4);
        EXPECT_EQ(PerfectParking::counter, 4) << "the markers count the bus again";
        if (walk) {
            EXPECT_LT(kb::distance(walk->transform().position(), walk->StartPos->transform().position()), 0.5f)
                << "the worker was put back on its start";
        }
        seconds(6);
        EXPECT_FALSE(bay->TimeStarted) << "a new fill needs P again";
    }
}

INSTANTIATE_TEST_SUITE_P(PumpAndService, StationBay,
                         ::testing::Values(content::BayKind::Pump, content::BayKind::Service));

}  // namespace

namespace {

// The corner markers sit at the corners of the bus being driven, so the
// tolerance means the same in the longest bus as in the shortest; without a
// driven bus they fall back to the smallest body.
TEST(BayMarkers, FitTheBusBeingDriven) {
    kb::Runtime rt;
    const auto buses = content::busFootprints(content::shippedBuses());
    ASSERT_GE(buses.size(), 2u);
    content::StopSite stop{"Stop", {0, 0, 0}, 0.f, 16.f, 3.6f};
    float shortest = buses[0].length, narrowest = buses[0].width;
    for (const auto& b : buses) shortest = std::min(shortest, b.length), narrowest = std::min(narrowest, b.width);
    for (int driven = -1; driven < static_cast<int>(buses.size()); ++driven) {
        kb::Runtime::BuildScope scope(rt);
        content::BayOptions options{"Bay", content::BayKind::BusStop, 0.5f, buses, driven};
        auto built = content::buildBay(rt, stop, options, nullptr);
        const float length = driven < 0 ? shortest : buses[driven].length;
        const float width = driven < 0 ? narrowest : buses[driven].width;
        ASSERT_EQ(built.markers.size(), 4u);
        for (auto* m : built.markers) {
            const kb::Vec3 p = m->transform().localPosition();
            EXPECT_FLOAT_EQ(std::fabs(p.z), length / 2) << "bus " << driven;
            EXPECT_FLOAT_EQ(std::fabs(p.x), width / 2) << "bus " << driven;
        }
    }
}

}  // namespace
