// Driving feel in the gameplay scene as a player meets it: START before the
// controls, the cockpit dials and wheel following the bus, the LOOK view and
// its way back, the gear letter on the lever, the shipped level failing when
// the bus leaves the road, and the wheels alone never counting as a touch.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "content/scenes/ShippedLevels.h"
#include "level/DriverControls.h"
#include "level/GameplayScreensHandler.h"
#include "platform/ui/Text.h"
#include "level/InfoDisplay.h"
#include "level/LandSlidingTrigger.h"
#include "level/LevelFailController.h"
#include "level/OrbitView.h"
#include "level/SteeringWheelRotation.h"
#include "level/VehicleCollisionDetection.h"
#include "passengers/AddXp.h"
#include "passengers/MinusXp.h"
#include "passengers/MoodSwings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

// Plays the gameplay scene headless through button clicks and axis overrides, then reads the
// result back from the bus, the dials, the cameras and the result screen. Scene tests start from
// open(), most of them through confirm(), which also dismisses the mission dialog; the bus drives
// only after START is clicked as well. Axis overrides stay on the runtime's shared Input until the
// destructor clears them, so a key set early in a test is still held later. The last test needs no
// scene: it puts one bus on bare ground in a runtime of its own.
class DrivingFeelScene : public kbtest::GameplaySceneFixture {
protected:
    kb::Input& input() { return rt.get<kb::Input>(); }
    bool click(const char* name) {
        kb::GameObject* o = rt.find(name);
        return o && rt.get<kb::EventSystem>().click(*o);
    }
    // Leaves the engine off, so each driving test clicks START itself. The 1.1 seconds give the
    // mission dialog time to appear before its button is clicked. The click is checked with EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value.
    kerbside::GameplayController& confirm() {
        auto& gc = open();
        seconds(1.1);
        EXPECT_TRUE(click("ConfirmButton"));
        frames(1);
        return gc;
    }
    kb::VehicleController& vehicle(kerbside::GameplayController& gc) {
        return *gc.currentVehicle->getComponent<kb::VehicleController>();
    }
    // The true argument widens the search to inactive objects, since the pedals are looked up
    // before START too. at(0) throws if the scene has no controls at all.
    kerbside::DriverControls& controls() { return *rt.findObjectsOfType<kerbside::DriverControls>(true).at(0); }
    // Runs after a failed ASSERT as well, and before the base fixture's members are destroyed, so
    // rt is still usable here.
    ~DrivingFeelScene() override {
        if (auto* in = rt.tryGet<kb::Input>()) {
            in->clearAxisOverride("Vertical");
            in->clearAxisOverride("Horizontal");
        }
    }
};

float zOf(const kb::GameObject& o) { return o.transform().localEulerAngles().z; }

TEST_F(DrivingFeelScene, TheBusWaitsForStartAndTheCockpitFollowsTheDrive) {
    auto& gc = confirm();
    auto& bus = vehicle(gc);
    EXPECT_FALSE(bus.engineRunning);
    EXPECT_FALSE(controls().isActiveAndEnabled()) << "no pedals before START";
    // Full throttle is held from before START: with the engine off it must not move the bus, and
    // the same held key drives it away once the engine runs.
    input().setAxisOverride("Vertical", 1.f);
    seconds(2.0);
    EXPECT_LT(bus.currentSpeedKmh(), 1.f);

    ASSERT_TRUE(click("EngineStartButton"));
    frames(1);
    EXPECT_TRUE(bus.engineRunning);
    EXPECT_TRUE(controls().isActiveAndEnabled());
    input().setAxisOverride("Horizontal", 0.5f);
    seconds(4.0);
    EXPECT_GT(bus.currentSpeedKmh(), 10.f);

    // The cockpit's needles and wheel follow the drive.
    auto& dash = *gc.inputs;
    // The needles are looked up by path under the bus root, so these are the bus's own cockpit
    // dials, compared below with the needles the dashboard inputs drive.
    kb::Transform& busRoot = gc.currentVehicle->transform();
    const kb::GameObject& kmh = busRoot.find("InnerCamera/KmhNeedle")->gameObject();
    const kb::GameObject& rpm = busRoot.find("InnerCamera/RpmNeedle")->gameObject();
    EXPECT_NEAR(zOf(kmh), zOf(*dash.speedNeedle), 1e-3f);
    EXPECT_NEAR(zOf(rpm), zOf(*dash.engineSpeedNeedle), 1e-3f);
    // Without this check, needles that all stayed at rest would pass the two comparisons above.
    // The absolute value allows a dial to turn either way.
    EXPECT_GT(std::abs(dash.speedNeedleAngle() - dash.speedNeedleZeroAngle), 10.f) << "the speed needle has moved";
    auto* wheel = gc.currentVehicle->getComponent<kerbside::SteeringWheelRotation>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->steerWheel.get(), &busRoot.find("InnerCamera/SteeringWheel")->gameObject());
    EXPECT_GT(wheel->steerWheelAngle, 2.f) << "half right lock turns the wheel right";
}

TEST_F(DrivingFeelScene, TheGearLeverMovesTheGearAndItsLetter) {
    auto& gc = confirm();
    ASSERT_TRUE(click("EngineStartButton"));
    frames(1);
    auto& lever = *controls().gearLever;
    kb::GameObject& d = lever.transform().find("GearShown/GearD")->gameObject();
    kb::GameObject& p = lever.transform().find("GearShown/GearP")->gameObject();  // inactive until P
    // Half way along, the lever selects P, which the vehicle reports as neutral; at 0 it is back
    // in drive. Both letters are checked each time, so that one replaces the other.
    lever.setValue(0.5f);
    EXPECT_TRUE(vehicle(gc).neutralGear());
    EXPECT_TRUE(p.activeSelf());
    EXPECT_FALSE(d.activeSelf());
    lever.setValue(0.f);
    EXPECT_EQ(vehicle(gc).gear(), kb::Gear::Drive);
    EXPECT_TRUE(d.activeSelf());
    EXPECT_FALSE(p.activeSelf());
}

TEST_F(DrivingFeelScene, LookOrbitsTheBusAndReturnsToTheViewItLeft) {
    auto& gc = confirm();
    ASSERT_TRUE(click("EngineStartButton"));
    frames(1);
    auto& driving = *gc.MainCam->getComponent<kb::DrivingCamera>();
    auto& mainView = *gc.MainCam->getComponent<kb::Camera>();
    // The view is switched to the cockpit first, so the check after LOOK closes shows that this
    // chosen view came back.
    ASSERT_TRUE(click("CameraButton"));
    frames(1);
    EXPECT_EQ(driving.cameraMode(), kb::DrivingCamera::kCockpit);
    ASSERT_TRUE(click("LookButton"));
    frames(2);
    kb::GameObject& orbit = *rt.find("OrbitCam");
    EXPECT_TRUE(orbit.activeInHierarchy());
    EXPECT_FALSE(mainView.enabled());
    const float away = glm::length(orbit.transform().position() - gc.currentVehicle->transform().position());
    EXPECT_GT(away, 5.f) << "the orbit circles outside the bus";
    ASSERT_TRUE(click("LookButton"));
    frames(1);
    EXPECT_FALSE(orbit.activeInHierarchy());
    EXPECT_TRUE(mainView.enabled());
    EXPECT_EQ(driving.cameraMode(), kb::DrivingCamera::kCockpit) << "back in the cockpit it left";

    // The controls giving way (a station) end the look as well.
    ASSERT_TRUE(click("LookButton"));
    frames(1);
    // No second click on LOOK here: taking the controls away must by itself switch the orbit off
    // and the main view on.
    gc.EnableOrDisableControls(false);
    frames(1);
    EXPECT_FALSE(orbit.activeInHierarchy());
    EXPECT_TRUE(mainView.enabled());
}

TEST_F(DrivingFeelScene, LeavingTheRoadOfAShippedLevelFailsItWithAnAngryFace) {
    kb::Log::setQuiet(true);
    // Must come before confirm(), because open() registers the practice level when no Gameplay
    // scene exists yet.
    registerGameplay(content::shippedLevelSource(content::loadShippedLevels(content::shippedBuses())));
    kb::Log::setQuiet(false);
    auto& gc = confirm();
    ASSERT_TRUE(click("EngineStartButton"));
    frames(1);
    auto* mood = rt.findObjectOfType<kerbside::MoodSwings>();
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(store().getInt(kerbside::keys::xpVal), 100);
    ASSERT_NE(gc.info.get(), nullptr) << "the controller finds the comfort read-out";
    input().setAxisOverride("Vertical", 1.f);
    // Two seconds straight ahead gather speed before full lock is added; the throttle stays held
    // throughout.
    seconds(2.0);
    input().setAxisOverride("Horizontal", 1.f);  // over the kerb and the pavement into the verge
    auto* screens = kerbside::GameplayScreensHandler::Instance.get();
    // Waits at most 60 * 20 = 1200 frames and stops as soon as the fail screen shows.
    for (int i = 0; i < 60 * 20 && !screens->GFScreen->activeSelf(); ++i) frames(1);
    EXPECT_TRUE(screens->GFScreen->activeSelf()) << "the level fails after the ground touch";
    EXPECT_EQ(gc.failReason, "You left the road");
    EXPECT_EQ(screens->GFScreen->transform().find("Box/FailReason")->gameObject().getComponent<kb::Text>()->text,
              "You left the road");
    EXPECT_EQ(gc.info->XpValue, 0);
    EXPECT_EQ(gc.info->Feelings->sprite, gc.info->Angry);
}

// Each level's scene holds its own hazards only; over the shipped levels
// there are zones of both kinds, a closed road and a landslide.
TEST_F(DrivingFeelScene, TheShippedLevelsCarryTheirZonesClosedRoadAndLandslide) {
    kb::Log::setQuiet(true);
    auto shipped = content::loadShippedLevels(content::shippedBuses());
    registerGameplay(content::shippedLevelSource(shipped));
    // Totals over all levels, so a single level may lack any of these hazards.
    size_t rewards = 0, penalties = 0, closedRoads = 0, landslides = 0;
    for (int level = 0; level < static_cast<int>(shipped->levels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The level is chosen through the store, so it must be set before open() builds the scene
        // again.
        store().setInt(kerbside::keys::SelectedLevel, level);
        open();
        auto* mood = rt.findObjectOfType<kerbside::MoodSwings>();
        for (auto* z : rt.findObjectsOfType<kerbside::AddXp>(true)) {
            // Each zone must point at the mood object of the scene just opened.
            EXPECT_EQ(z->mSwings.get(), mood);
            ++rewards;
        }
        for (auto* z : rt.findObjectsOfType<kerbside::MinusXp>(true)) {
            EXPECT_EQ(z->mSwings.get(), mood);
            ++penalties;
        }
        closedRoads += rt.findObjectsOfType<kerbside::LevelFailController>(true).size();
        for (auto* slide : rt.findObjectsOfType<kerbside::LandSlidingTrigger>(true)) {
            ++landslides;
            ASSERT_FALSE(slide->Stone.empty());
            // A kinematic body is not moved by gravity or contacts, so the rocks stay put when the
            // level opens.
            for (auto& rock : slide->Stone) EXPECT_TRUE(rock->isKinematic());
            // The bank is a sibling of the trigger, found by the trigger's own name with "Bank"
            // added.
            kb::Transform* bank = slide->transform().parent()->find(slide->gameObject().name() + "Bank");
            ASSERT_NE(bank, nullptr);
            EXPECT_TRUE(bank->gameObject().compareTag("GroundCollider")) << "the bank is ground beside the road";
        }
    }
    kb::Log::setQuiet(false);
    EXPECT_GE(rewards, 2u);
    EXPECT_GE(penalties, 2u);
    EXPECT_GT(closedRoads, 0u);
    EXPECT_GT(landslides, 0u);
}

// The ground beside the road under every wheel: the rays carry the bus, and
// nothing of the body touches, so there is no knock and no failure.
TEST(BusOnTheVerge, WheelsAloneNeverCountAsATouch) {
    kb::Runtime rt;
    {
        kb::Runtime::BuildScope scope(rt);
        // Two slabs 50 wide, centred at x = -25 and x = 25, meet at x = 0, right under the bus.
        // Each is 1 high and centred at y = -0.5, which puts the ground surface at y = 0.
        for (int x = -1; x <= 0; ++x) {
            kb::GameObject& verge = rt.createObject("Verge");
            verge.setTag("GroundCollider");
            verge.transform().setPosition({x * 50.f + 25.f, -0.5f, 0});
            verge.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(50, 1, 50));
        }
        content::buildBus(rt, content::shippedBuses().at(0)).root->transform().setPosition({0, 0.1f, -10});
    }
    auto* bus = rt.findObjectOfType<kb::VehicleController>();
    auto* knocks = rt.findObjectOfType<kerbside::VehicleCollisionDetection>();
    bus->engineRunning = true;
    // The bus starts 0.1 above the ground, so it gets a second to settle on its wheels before it
    // is driven.
    rt.advanceSeconds(1.0, 1.0 / 60);
    bus->setThrottle(0.6f);
    bus->setSteering(0.4f);
    rt.advanceSeconds(4.0, 1.0 / 60);
    // Shows that the bus really moved, since one standing still would prove nothing about touches.
    EXPECT_GT(bus->currentSpeedKmh(), 5.f) << "it drove on the verge";
    EXPECT_TRUE(knocks->collided) << "no knock";
    EXPECT_FALSE(knocks->isInvoking("GameOver"));
}

}  // namespace
