#pragma once
// A small gameplay scene for the bay and passenger tests: the shipped first
// level's stops and people on flat ground (walking on the city's mesh), the real bus template made
// kinematic (the tests place it), the gameplay controller with stand-ins for
// the interface objects it switches, and the dashboard whose neutral flag is
// the gear lever's P.

#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLoader.h"
#include "content/world/CityNavigation.h"
#include "level/GameplayController.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "passengers/RandomCharactersController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/DashboardInputs.h"
#include "stations/ParkingBay.h"
#include "stations/PerfectParking.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/QuietLog.h"

namespace kbtest {

class MiniLevel : public RuntimeFixture {
protected:
    // The bays log their timer state every frame; keep the test output readable.
    QuietLog quiet;

    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    content::LevelData data = content::loadLevels(content::dataDir() / "levels.json", city).at(0);
    kerbside::GameplayController* gc = nullptr;
    kb::DashboardInputs* dash = nullptr;
    kb::GameObject* panel = nullptr;
    kb::Image* fill = nullptr;
    kb::GameObject* hand = nullptr;
    kb::GameObject* canvas = nullptr;
    kb::GameObject* doorButton = nullptr;
    kb::GameObject* mainCam = nullptr;

    /// Builds the scene with `levels` copies of the level, plays the stored
    /// level `selected`, and confirms the mission once its dialog is up.
    void build(int levels = 1, int selected = 0) {
        rt.store().setInt("SelectedLevel", selected);
        rt.templates().add("TestBus", [](kb::Runtime& r) -> kb::GameObject& {
            kb::Runtime::BuildScope scope(r);
            kb::GameObject& bus = *content::buildBus(r, content::shippedBuses().at(0)).root;
            bus.getComponent<kb::Rigidbody>()->setKinematic(true);
            return bus;
        });
        {
            kb::Runtime::BuildScope scope(rt);
            kb::GameObject& ground = rt.createObject("Ground");
            ground.transform().setPosition({0, -0.5f, 70});
            ground.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{100, 1, 260});
            rt.get<kb::NavigationWorld>().setMesh(content::cityNavMesh(city));  // the people walk the city's pavements

            std::vector<kerbside::LevelInfo> infos;
            auto buses = content::busFootprints(content::shippedBuses());
            for (int i = 0; i < levels; ++i) infos.push_back(content::buildLevel(rt, data, i, city, buses));

            kb::GameObject& hud = rt.createObject("Hud");
            canvas = &rt.createObject("GameplayCanvas", &hud.transform());
            panel = &rt.createObject("ParkingPanel", &canvas->transform());
            kb::GameObject& parking = rt.createObject("Parking", &panel->transform());
            fill = &parking.addComponent<kb::Image>();
            fill->setFillAmount(0);
            hand = &rt.createObject("HandIcon", &hud.transform());
            kb::GameObject& engine = rt.createObject("EngineStartButton", &canvas->transform());
            engine.addComponent<kb::Animator>().setEnabled(false);
            doorButton = &rt.createObject("DoorOpenButton", &hud.transform());
            doorButton->setActive(false);
            mainCam = &rt.createObject("MainCam");
            dash = &hud.addComponent<kb::DashboardInputs>();

            kb::GameObject& manager = rt.createObject("GameplayController");
            gc = &manager.addComponent<kerbside::GameplayController>();
            gc->Vehicles = {"TestBus"};
            gc->Levels = infos;
            gc->Parking = parking;
            gc->HandIcon = hand;
            gc->EngineStartButton = engine;
            gc->GameplayCanvas = canvas;
            gc->DoorOpenButton = doorButton;
            gc->MainCam = mainCam;
            gc->inputs = dash;
        }
        seconds(1.1);  // the mission dialog opens after 1 s; the player confirms
        gc->DestinationSelected_OkClick();
        frames(1);
    }

    kb::GameObject& bus() const { return *gc->currentVehicle; }
    kerbside::LevelInfo& level() const { return *gc->selectedLevelInfo(); }
    kerbside::ParkingBay& pickupBay() const {
        return *level().passengersPickController->ParkingController_Pick->getComponent<kerbside::ParkingBay>();
    }
    kerbside::ParkingBay& dropBay() const {
        return *level().passengersDropController->ParkingController_Drop->getComponent<kerbside::ParkingBay>();
    }
    kerbside::RandomCharactersController& passengerSet() const {
        return *level().Characters->getComponent<kerbside::RandomCharactersController>();
    }
    const content::StopSite& pickStop() const { return *city.stop(data.pickup.stop); }
    const content::StopSite& dropStop() const { return *city.stop(data.drop.stop); }

    /// Puts the bus `along` metres forward and `aside` metres right of a
    /// stop's ideal pose, facing the stop's heading, and lets physics see it.
    void placeBus(const content::StopSite& stop, float along = 0, float aside = 0, int steps = 2) {
        float h = stop.heading * kb::kDegToRad;
        kb::Vec3 fwd{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
        bus().transform().setPositionAndRotation(stop.bayCentre + fwd * along + right * aside + kb::Vec3(0, 0.05f, 0),
                                                 kb::eulerToQuat({0, stop.heading, 0}));
        frames(steps * 2);  // 60 fps frames, 50 Hz steps
    }
    void lever(float value) { dash->GearLever(value); }
    static constexpr float kDrive = 0.f, kPark = 0.5f;
};

}  // namespace kbtest
