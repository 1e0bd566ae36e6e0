/*
 * Plays the real gameplay scene through a tyre puncture, a refuel and a service stop, checking
 * that each switches its own cameras, panels and bus physics and hands the view back afterwards.
 * The constructor prepares the level data and registers a builder for it; play() then opens the
 * scene and takes it through the mission dialog to a running engine. From there the tests teleport
 * the bus, work the lever and click the interface's own buttons, letting game time pass between
 * actions because the components respond over frames and timers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/PreferenceKeys.h"
#include "content/ContentPaths.h"
#include "content/buses/BusCatalogue.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "level/DriverControls.h"
#include "level/GameplayController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "stations/FuelConsumption.h"
#include "stations/FuelFillConsent.h"
#include "stations/ParkingControllerPump.h"
#include "stations/ParkingControllerService.h"
#include "stations/agentMove.h"
#include "stations/typrPunctureScript.h"
#include "tests/content/GameplaySceneFixture.h"
#include "tests/support/QuietLog.h"

namespace {

using kerbside::agentMove;
using kerbside::typrPunctureScript;

// The gameplay scene, with its real interface and bus, on one level of flat
// ground: the first level's stops, a pump at Town Hall, a service station at
// Central South and a puncture zone on the avenue between them.
class ServiceAndPuncture : public kbtest::GameplaySceneFixture {
protected:
    kbtest::QuietLog quiet;
    // The members city and data are declared further down but are already loaded when this body
    // runs, so the stations and the hazard can be written into data here. The builder reads both
    // through this, so a scene loaded again gets the same level.
    ServiceAndPuncture() {
        data.stations = {{content::LevelStation::Kind::Pump, "Town Hall"},
                         {content::LevelStation::Kind::Service, "Central South"}};
        content::LevelHazard zone;
        zone.kind = content::LevelHazard::Kind::Puncture;
        zone.position = {2.5f, 0, 40};
        zone.size = {4.5f, 2, 3};
        data.hazards = {zone};
        registerGameplay([this](kb::Runtime& r) {
            kb::GameObject& ground = r.createObject("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            // The slab is 1 m thick with its centre at -0.5, which puts its top at height 0.
            ground.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{120, 1, 560});
            content::GameplayLevel level;
            level.info = content::buildLevel(r, data, 0, city, content::busFootprints(content::shippedBuses()));
            return std::vector<content::GameplayLevel>{level};
        });
    }

    // Must stay above data, whose initialiser reads it: members are initialised in the order they
    // are declared.
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    content::LevelData data = content::loadLevels(content::dataDir() / "levels.json", city).at(0);
    kerbside::GameplayController* gc = nullptr;

    // Call this first in each test, since gc and the bus are not there before it. A failed ASSERT
    // in here leaves only this function, and the test itself goes on.
    void play() {
        gc = &open();
        seconds(1.2);  // the mission dialog
        gc->DestinationSelected_OkClick();
        seconds(1.2);  // the black-out
        // START: the engine runs and the driving controls (the lever) show.
        ASSERT_TRUE(rt.get<kb::EventSystem>().click(*gc->EngineStartButton));
        frames(2);
    }
    kb::GameObject& bus() const { return *gc->currentVehicle; }
    kb::Rigidbody& body() const { return *bus().getComponent<kb::Rigidbody>(); }
    // Throws when there is none, so a scene built without the component ends the test with a
    // message instead of a null dereference. With several, it returns the first one found.
    template <class T>
    T& only() {
        auto all = rt.findObjectsOfType<T>(true);
        if (all.empty()) throw std::runtime_error("missing component");
        return *all.front();
    }
    // The velocity is cleared because a teleport alone would let the bus keep its earlier motion
    // and roll off the spot. The four frames give physics time to report the triggers it now
    // touches.
    void placeBus(const kb::Vec3& at, float heading) {
        bus().transform().setPositionAndRotation(at + kb::Vec3(0, 0.05f, 0), kb::eulerToQuat({0, heading, 0}));
        body().setVelocity(kb::Vec3(0));
        frames(4);
    }
    void placeOnStop(const std::string& stop) { placeBus(city.stop(stop)->bayCentre, city.stop(stop)->heading); }
    /// The driving screen's gear lever, moved as a player moves it.
    void lever(float v) { rt.findObjectOfType<kerbside::DriverControls>()->gearLever->setValue(v); }
    // The child is a path below the object, such as "Box/TyreOkButton". The result is false both
    // when the path leads nowhere and when the click is not taken, so callers assert on it.
    bool press(kb::GameObject& o, const char* child) {
        kb::Transform* t = o.transform().find(child);
        return t && rt.get<kb::EventSystem>().click(t->gameObject());
    }
    /// Steps game time until done() holds, at most `limit` seconds.
    bool until(const std::function<bool()>& done, double limit) {
        // The condition is tested before each 0.1 s slice, so one that already holds costs no game
        // time, and success can be noticed up to 0.1 s late.
        for (double t = 0; t < limit; t += 0.1) {
            if (done()) return true;
            seconds(0.1);
        }
        return done();
    }
    // Expects the bus to stand in a bay already. 0.5 is the lever's park position, and the wait is
    // long enough for the bay to accept the parking, whose effects the tests check straight
    // afterwards.
    void parkHere() {
        lever(0.5f);
        seconds(5.3);
    }
};

TEST_F(ServiceAndPuncture, APunctureAndARefuelInOneLevelEachSwitchOnlyTheirOwnCamera) {
    // Exactly what the refuel below takes, so the balance must end at 0. It is stored before the
    // scene opens.
    store().setInt(kerbside::keys::TotalCoins, 50);
    play();
    auto& zone = only<typrPunctureScript>();
    ASSERT_TRUE(zone.tyreDialog && zone.camera);

    placeBus(data.hazards[0].position, 0);
    ASSERT_EQ(zone.count, 1);
    EXPECT_TRUE(zone.tyreDialog->activeInHierarchy());
    EXPECT_TRUE(zone.camera->activeSelf());
    EXPECT_TRUE(zone.camera->getComponent<kb::Camera>()->enabled());
    EXPECT_TRUE(body().isKinematic()) << "the bus is held";
    EXPECT_FALSE(zone.frontTyre->activeSelf());
    EXPECT_TRUE(zone.puncturedTyre->getComponent<kb::MeshRenderer>()->enabled());
    EXPECT_TRUE(zone.tyreBurstAudio->isPlaying());

    ASSERT_TRUE(press(*zone.tyreDialog, "Box/TyreOkButton"));
    frames(1);
    EXPECT_FALSE(zone.tyreDialog->activeSelf());
    // Only the camera component is switched off; its object stays active, as the check after the
    // refuel confirms. A lookup for an active camera object could therefore still find this one
    // while the pump is closing its own.
    EXPECT_FALSE(zone.camera->getComponent<kb::Camera>()->enabled());
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FLOAT_EQ(body().drag(), 2.f) << "the flat tyre drags";
    EXPECT_TRUE(zone.frontTyre->activeSelf());
    EXPECT_FALSE(zone.puncturedTyre->getComponent<kb::MeshRenderer>()->enabled());
    EXPECT_FALSE(zone.tyreBurstAudio->isPlaying());

    auto& pump = only<kerbside::ParkingControllerPump>();
    auto& offer = only<kerbside::FuelFillConsent>();
    auto& tank = only<kerbside::FuelConsumption>();
    // Starts low, so that the 100 read after the purchase can only come from the refill.
    tank.Fuel = 20.f;
    placeOnStop("Town Hall");
    parkHere();
    ASSERT_TRUE(pump.ParkingCamera->activeSelf());
    ASSERT_TRUE(offer.FuelFillConsentScreen->activeInHierarchy());
    EXPECT_FALSE(gc->GameplayCanvas->activeSelf());

    ASSERT_TRUE(press(*offer.FuelFillConsentScreen, "Box/FuelYesButton"));
    frames(1);
    EXPECT_EQ(store().getInt(kerbside::keys::TotalCoins), 0);
    EXPECT_FLOAT_EQ(tank.Fuel, 100.f);
    EXPECT_FALSE(pump.ParkingCamera->activeSelf()) << "the pump's own camera goes off";
    EXPECT_TRUE(zone.camera->activeSelf()) << "the close-up, tagged alike, is not taken for it";
    EXPECT_TRUE(gc->GameplayCanvas->activeSelf());
    EXPECT_TRUE(gc->MainCam->activeSelf());
}

TEST_F(ServiceAndPuncture, TheServiceEndsAndUndoesTheDragEvenWhenItsCameraWentOffFirstAndTheNextOneWalksAgain) {
    play();
    auto& service = only<kerbside::ParkingControllerService>();
    auto& worker = *service.worker->getComponent<agentMove>();
    EXPECT_FALSE(worker.enabled()) << "the worker waits for a parked bus";
    // Set by hand, so this test needs no drive through the puncture zone.
    body().setDrag(2.f);  // as after a puncture

    // The second round shows that the first left the worker ready to set off again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("service " + std::to_string(round + 1));
        placeOnStop("Central South");
        parkHere();
        ASSERT_TRUE(worker.enabled());
        EXPECT_TRUE(service.ParkingCamera->activeSelf());
        EXPECT_FALSE(gc->GameplayCanvas->activeSelf());

        // The flag turns false when the work is done, while the worker still stands beside its
        // target; the state name and the distance are checked before it walks home.
        ASSERT_TRUE(until([&] { return !worker.going; }, 30.0)) << "the worker never finished its work";
        EXPECT_EQ(worker.gameObject().getComponent<kb::Animator>()->currentStateName(), agentMove::kWorkingState);
        EXPECT_LT(kb::distance(worker.transform().position(), worker.Player->transform().position()), 1.6f);
        // Something switched the service view off before the worker got back.
        service.ParkingCamera->setActive(false);
        // The worker's component being disabled marks the end of the service. The drag, the canvas
        // and the main camera must all be restored by then, although the service camera was
        // already off.
        ASSERT_TRUE(until([&] { return !worker.enabled(); }, 30.0))
            << "the worker never came back: at " << worker.transform().position().x << ", "
            << worker.transform().position().z << ", home " << worker.returnPos->transform().position().x << ", "
            << worker.returnPos->transform().position().z << " going " << worker.going << " dt " << rt.time().deltaTime();
        EXPECT_FLOAT_EQ(body().drag(), agentMove::kServicedDrag);
        EXPECT_TRUE(worker.going) << "the next service walks again";
        EXPECT_TRUE(gc->GameplayCanvas->activeSelf());
        EXPECT_TRUE(gc->MainCam->activeSelf());

        // Out of park and 40 m up the road, so the next round begins with a fresh arrival in the
        // bay.
        lever(0.f);
        placeBus(city.stop("Central South")->bayCentre + kb::Vec3(0, 0, 40), 0);
        seconds(1);
        body().setDrag(1.f);
    }
}

TEST_F(ServiceAndPuncture, TheWorkerIsPutBackOnItsStartPointThreeTenthsOfASecondAfterTheParking) {
    play();
    auto& service = only<kerbside::ParkingControllerService>();
    auto& worker = *service.worker->getComponent<agentMove>();
    placeOnStop("Central South");
    lever(0.5f);
    // Polled instead of using parkHere(), whose fixed wait could run past the 0.3 s reset this
    // test is about.
    ASSERT_TRUE(until([&] { return worker.enabled(); }, 6.0));
    // About 4.2 m off, far beyond the 0.4 m allowed below, so the check can only pass if the
    // worker was put back.
    worker.transform().setPosition(worker.transform().position() + kb::Vec3(3, 0, 3));  // as if it had set off
    service.ParkingCamera->transform().setPosition({0, 50, 0});
    // The poll above may be up to 0.1 s late, so this lands 0.35 to 0.45 s after the worker was
    // enabled, past the reset at 0.3 s. The worker may have begun to walk again by then, hence its
    // wider tolerance than the camera's.
    seconds(0.35);
    EXPECT_LT(kb::distance(worker.transform().position(), worker.StartPos->transform().position()), 0.4f);
    EXPECT_LT(kb::distance(service.ParkingCamera->transform().position(), worker.camResetPos->transform().position()), 0.01f);
}

TEST_F(ServiceAndPuncture, AZonePuncturesThePlayersBusOncePerLevelAndARestartArmsItAgain) {
    play();
    auto* zone = &only<typrPunctureScript>();

    // A car that is not the player's bus drives through: nothing happens.
    {
        kb::Runtime::BuildScope scope(rt);
        kb::GameObject& car = rt.createObject("Car");
        car.transform().setPosition(data.hazards[0].position + kb::Vec3(0, 1, 0));
        car.addComponent<kb::Rigidbody>(1000.f).setKinematic(true);
        car.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{1.8f, 1.5f, 4});
    }
    frames(4);
    EXPECT_EQ(zone->count, 0);
    EXPECT_FALSE(zone->tyreDialog->activeSelf());

    placeBus(data.hazards[0].position, 0);
    ASSERT_EQ(zone->count, 1);
    ASSERT_TRUE(press(*zone->tyreDialog, "Box/TyreOkButton"));
    // Leaving by 30 m and coming back makes a real second entry; staying inside would prove
    // nothing about a repeat.
    placeBus(data.hazards[0].position + kb::Vec3(0, 0, 30), 0);
    placeBus(data.hazards[0].position, 0);
    EXPECT_FALSE(zone->tyreDialog->activeSelf()) << "a second pass does nothing";
    EXPECT_FALSE(body().isKinematic());

    // The handle empties when the old controller is destroyed. Comparing raw pointers would not
    // do, as the new controller could be given the same address.
    kb::Handle<kerbside::GameplayController> before = gc;
    gc->RestartButtonPressed();
    ASSERT_TRUE(until([&] {
        auto* now = rt.findObjectOfType<kerbside::GameplayController>();
        return !before && now;
    }, 10.0)) << "the level did not load again";
    // The pointers to the controller and the zone belong to the destroyed scene, so both are
    // looked up again before use.
    gc = rt.findObjectOfType<kerbside::GameplayController>();
    ASSERT_TRUE(until([&] { return gc->missionSelection && gc->missionSelection->activeSelf(); }, 5.0));
    gc->DestinationSelected_OkClick();
    // START is not pressed this time: the bus is placed by hand, and the zone answers without a
    // running engine.
    seconds(1.2);
    zone = &only<typrPunctureScript>();
    // Checked before the bus is moved, so the 1 that follows comes from this pass and not from the
    // earlier scene.
    EXPECT_EQ(zone->count, 0);
    placeBus(data.hazards[0].position, 0);
    EXPECT_EQ(zone->count, 1);
    EXPECT_TRUE(zone->tyreDialog->activeInHierarchy());
}

}  // namespace
