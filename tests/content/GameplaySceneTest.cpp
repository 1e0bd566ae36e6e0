// The gameplay scene as a player meets it: the stored level and bus, the
// cameras and the map on the bus, the mission dialog with the world nearly
// frozen, the start of driving, the cockpit buttons and the end of a level.

#include <limits>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "level/CamSmoothFollow.h"
#include "level/InnerCamera.h"
#include "level/Timer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "content/hud/ResetNotice.h"
#include "tests/content/GameplaySceneFixture.h"

namespace keys = kerbside::keys;
using kerbside::GameplayController;

namespace {

class GameplaySceneTest : public kbtest::GameplaySceneFixture {
protected:
    kb::GameObject& named(const std::string& name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    /// Presses a button through the UI, as the player's click would reach it.
    bool click(const std::string& name) { return rt.get<kb::EventSystem>().click(named(name)); }
    /// Opens the scene, waits for the mission dialog and confirms it.
    GameplayController& drive() {
        auto& gc = open();
        seconds(1.1);
        EXPECT_TRUE(click("ConfirmButton"));
        frames(1);
        EXPECT_TRUE(click("EngineStartButton"));  // START shows the driving controls
        frames(1);
        return gc;
    }
    kb::DrivingCamera& drivingCamera(GameplayController& gc) { return *gc.MainCam->getComponent<kb::DrivingCamera>(); }
    std::vector<kb::Animator*> wipers() {
        return named("Viper").getComponentsInChildren<kb::Animator>(true);
    }
};

}  // namespace

TEST_F(GameplaySceneTest, AFreshStorePlaysLevelZeroWithBusZeroAimedAtByCamerasAndMap) {
    auto& gc = open();
    EXPECT_EQ(gc.SelectedLevel, 0);
    EXPECT_EQ(gc.selectedVehicle, 0);
    ASSERT_TRUE(gc.currentVehicle);
    kb::GameObject& bus = *gc.currentVehicle;
    EXPECT_EQ(bus.name(), content::shippedBuses()[0].name);
    EXPECT_TRUE(gc.Levels[0].LevelItem->activeSelf());
    const kb::Vec3 start = gc.Levels[0].PlayerPosition->transform().position();
    EXPECT_LT(glm::length(bus.transform().position() - start), 0.5f);

    EXPECT_EQ(drivingCamera(gc).car.get(), &bus);
    auto* look = gc.MainCam->getComponent<kerbside::CamSmoothFollow>();
    EXPECT_TRUE(look->enabled());
    EXPECT_EQ(look->target.get(), &bus);
    EXPECT_EQ(gc.MiniMap->target(), &bus.transform());
    EXPECT_TRUE(gc.LoadingScreen->activeSelf());
    EXPECT_FALSE(gc.HandIcon->activeSelf());
    // Wipers stopped at start.
    for (auto* w : wipers()) EXPECT_FALSE(w->enabled());
}

TEST_F(GameplaySceneTest, StoredIndicesWithoutContentFallBackToTheFirstLevelAndBus) {
    kb::LogCapture log;
    store().setInt(keys::SelectedLevel, 99);
    store().setInt(keys::SelectedVehicle, -2);
    auto& gc = open();
    EXPECT_EQ(gc.SelectedLevel, 0);
    EXPECT_EQ(gc.selectedVehicle, 0);
    EXPECT_TRUE(gc.currentVehicle);
    EXPECT_TRUE(log.contains("no level 99", kb::LogLevel::Error));
    EXPECT_TRUE(log.contains("no bus -2", kb::LogLevel::Error));
}

TEST_F(GameplaySceneTest, EachStoredBusIsSpawnedFromItsTemplate) {
    for (int v = 0; v < static_cast<int>(content::shippedBuses().size()); ++v) {
        store().setInt(keys::SelectedVehicle, v);
        auto& gc = open();
        ASSERT_TRUE(gc.currentVehicle) << v;
        EXPECT_EQ(gc.currentVehicle->name(), content::shippedBuses()[v].name);
        EXPECT_TRUE(gc.currentVehicle->compareTag("Player"));
    }
}

TEST_F(GameplaySceneTest, TheMissionDialogOpensAfterOneSecondWithTheWorldNearlyFrozen) {
    auto& gc = open();
    auto* look = gc.MainCam->getComponent<kerbside::CamSmoothFollow>();
    seconds(0.95);
    EXPECT_FALSE(gc.missionSelection->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(gc.missionSelection->activeSelf());
    EXPECT_FALSE(gc.LoadingScreen->activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.00001);
    EXPECT_FALSE(look->enabled());  // the look-at camera had its second
    // A minute of real time is 0.6 ms of game time: the countdown has not begun.
    const double before = rt.time().time();
    seconds(60);
    EXPECT_NEAR(rt.time().time() - before, 60 * 0.00001, 1e-6);
    EXPECT_FALSE(gc.timer->isRunning);
}

TEST_F(GameplaySceneTest, ConfirmingStartsDrivingAndTheCountdown) {
    auto& gc = drive();
    EXPECT_FALSE(gc.missionSelection->activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
    EXPECT_TRUE(gc.timer->isRunning);
    EXPECT_NEAR(gc.timer->CurrentTime, gc.Levels[0].time, 10.f);
    EXPECT_TRUE(gc.BlackOut->activeSelf());
    seconds(1.2);
    EXPECT_FALSE(gc.BlackOut->activeSelf());  // the fade hides itself
}

TEST_F(GameplaySceneTest, TheEngineButtonShowsUpToFiveKmhAndHidesAbove) {
    auto& gc = drive();
    auto* body = gc.currentVehicle->getComponent<kb::Rigidbody>();
    rt.time().setTimeScale(0);  // hold the speed we set: no physics steps run
    struct Case {
        float kmh;
        bool shown;
    };
    for (const Case c : {Case{0, true}, Case{5.f, true}, Case{5.05f, false}, Case{30, false}, Case{4.9f, true}}) {
        body->setVelocity({0, 0, c.kmh / 3.6f});
        frames(1);
        EXPECT_EQ(gc.EngineStartButton->activeSelf(), c.shown) << c.kmh;
    }
}

TEST_F(GameplaySceneTest, WipersTwiceComeBackToRestAtTheIdentityRotation) {
    auto& gc = drive();
    ASSERT_EQ(wipers().size(), 3u);  // two on the windscreen, one on the rear window
    ASSERT_TRUE(click("WiperButton"));
    EXPECT_EQ(gc.count, 1);
    for (auto* w : wipers()) EXPECT_TRUE(w->enabled());
    seconds(0.5);
    for (auto* w : wipers()) EXPECT_GT(std::abs(glm::angle(w->transform().localRotation())), 0.1f);  // they swept
    const kb::Quat half = wipers()[0]->transform().localRotation();
    seconds(0.3);
    EXPECT_LT(std::abs(glm::dot(half, wipers()[0]->transform().localRotation())), 1.f - 1e-4f);  // and keep sweeping
    ASSERT_TRUE(click("WiperButton"));
    EXPECT_EQ(gc.count, 0);
    for (auto* w : wipers()) {
        EXPECT_FALSE(w->enabled());
        // At rest on the glass: identity in the bus's frame, whichever way the bus heads.
        const kb::Quat q = w->transform().localRotation();
        EXPECT_NEAR(std::abs(glm::dot(q, kb::Quat(1, 0, 0, 0))), 1.f, 1e-5f);
    }
}

TEST_F(GameplaySceneTest, TheCameraButtonSwitchesDashboardsAndCockpitParts) {
    auto& gc = drive();
    auto* inner = gc.currentVehicle->getComponentInChildren<kerbside::InnerCamera>(true);
    ASSERT_TRUE(inner);
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(click("CameraButton"));
        const bool cockpit = press % 2 == 1;
        EXPECT_EQ(drivingCamera(gc).cameraMode(), cockpit ? 1 : 0);
        EXPECT_EQ(gc.InnerDashboard->activeSelf(), cockpit) << press;
        EXPECT_EQ(gc.Dashboard->activeSelf(), !cockpit) << press;
        EXPECT_EQ(inner->RearMirror->activeSelf(), cockpit) << press;
        EXPECT_EQ(inner->ObjToDeactivate->activeSelf(), !cockpit) << press;
    }
}

TEST_F(GameplaySceneTest, TheMapAndResetButtons) {
    auto& gc = drive();
    ASSERT_TRUE(gc.MiniMap->isShown());
    ASSERT_TRUE(click("MapButton"));
    EXPECT_FALSE(gc.MiniMap->isShown());
    ASSERT_TRUE(click("MapButton"));
    EXPECT_TRUE(gc.MiniMap->isShown());

    seconds(1.5);  // settled on its wheels
    const kb::Vec3 before = gc.currentVehicle->transform().position();
    ASSERT_TRUE(click("ResetButton"));
    EXPECT_NEAR(gc.currentVehicle->transform().position().y - before.y, 3.f, 0.05f);
    // The player sees it: a caption and a veil that fades as the bus drops back.
    auto& notice = *named("ResetNotice").getComponent<content::ResetNotice>();
    EXPECT_EQ(notice.shownText(), notice.LiftedText);
    EXPECT_TRUE(named("ResetFlash").activeSelf());
    seconds(2.0);
    EXPECT_EQ(notice.shownText(), "");
    EXPECT_FALSE(named("ResetFlash").activeSelf());

    // Too fast to reset: nothing lifts, and the caption says why.
    gc.currentVehicle->getComponent<kb::Rigidbody>()->setVelocity(
        gc.currentVehicle->transform().rotation() * kb::Vec3(0, 0, 8.f));  // about 29 km/h
    frames(1);
    const float y = gc.currentVehicle->transform().position().y;
    ASSERT_TRUE(click("ResetButton"));
    EXPECT_NEAR(gc.currentVehicle->transform().position().y, y, 0.5f);
    EXPECT_EQ(notice.shownText(), notice.TooFastText);
    EXPECT_FALSE(named("ResetFlash").activeSelf());
}

TEST_F(GameplaySceneTest, TheDoorButtonShowsItWasPressedUntilItIsShownAgain) {
    auto& gc = drive();
    kb::GameObject& door = named("DoorOpenButton");
    kb::Text& caption = *door.transform().find("Caption")->gameObject().getComponent<kb::Text>();
    const kb::Color ready = door.getComponent<kb::Image>()->color;
    door.setActive(true);  // as a completed bay shows it
    EXPECT_EQ(caption.text, "OPEN DOORS");
    ASSERT_TRUE(click("DoorOpenButton"));
    EXPECT_EQ(caption.text, "DOORS OPEN");
    EXPECT_NE(door.getComponent<kb::Image>()->color, ready);
    EXPECT_TRUE(gc.selectedLevelInfo()->isPassengerPicked) << "the press still reaches the game";
    door.setActive(false);  // the stage ends; the next stop shows it ready again
    door.setActive(true);
    EXPECT_EQ(caption.text, "OPEN DOORS");
    EXPECT_EQ(door.getComponent<kb::Image>()->color, ready);
}

TEST_F(GameplaySceneTest, TheResultScreensHideTheDoorButtonUnderThem) {
    auto& gc = drive();
    kb::GameObject& door = named("DoorOpenButton");
    door.setActive(true);  // as at the drop stop, when the last passenger's step completes the level
    gc.LevelComplete();
    frames(1);
    EXPECT_TRUE(named("GameCompleteScreen").activeSelf());
    EXPECT_FALSE(door.activeSelf());
    EXPECT_FALSE(named("GameFailScreen").activeSelf()) << "one result dialog at a time";
    // The dialog's own controls are what the player can press.
    EXPECT_FALSE(click("DoorOpenButton"));
}

TEST_F(GameplaySceneTest, CompletingPaysTheRewardOnceAndShowsUpToTwoStars) {
    std::set<int> starCounts;
    int best = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        store().setInt(keys::TotalCoins, 250);
        auto& gc = drive();
        rt.random().setSeed(seed);
        gc.LevelComplete();
        gc.LevelComplete();  // a second door press during drop-off
        frames(1);
        const int reward = gc.Levels[0].CashReward;
        ASSERT_EQ(store().getInt(keys::TotalCoins), 250 + reward) << seed;
        EXPECT_EQ(gc.CashReward->text, std::to_string(reward));
        int stars = 0;
        for (auto& s : gc.LevelCompleteStars) stars += s->activeSelf() ? 1 : 0;
        EXPECT_LE(stars, 2);
        starCounts.insert(stars);
        best = std::max(best, stars);
        EXPECT_EQ(store().getInt(keys::LevelStars(0)), best) << "the best stars stay recorded for the level selection";
        EXPECT_TRUE(named("GameCompleteScreen").activeSelf());
        EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    }
    EXPECT_EQ(starCounts, (std::set<int>{0, 1, 2}));
}

TEST_F(GameplaySceneTest, TimeUpOpensTheFailScreenOverTheLevel) {
    auto& gc = drive();
    gc.timer->CurrentTime = 20;  // a third of a second left
    seconds(0.5);
    EXPECT_TRUE(named("GameFailScreen").activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    EXPECT_EQ(rt.get<kerbside::AdsSink>().count("ad", "LevelFailed"), 1);
    // The screen says why; a later cause does not rewrite it.
    EXPECT_EQ(named("FailReason").getComponent<kb::Text>()->text, "Time's up");
    gc.LevelFailedBecause("You left the road");
    EXPECT_EQ(gc.failReason, "Time's up");
}

TEST_F(GameplaySceneTest, TheRewardHoldsAFullBalanceAtTheIntRange) {
    store().setInt(keys::TotalCoins, std::numeric_limits<int>::max() - 1);
    auto& gc = drive();
    ASSERT_GT(gc.Levels[0].CashReward, 1);
    gc.LevelComplete();
    EXPECT_EQ(store().getInt(keys::TotalCoins), std::numeric_limits<int>::max());
}

TEST_F(GameplaySceneTest, ALateDropOffAfterTimeUpPaysAndUnlocksNothing) {
    store().setInt(keys::TotalCoins, 0);
    store().setInt(keys::UnlockedLevelsCount, 1);
    store().setInt(keys::TotalLevels, 5);
    auto& gc = drive();
    gc.timer->CurrentTime = 20;
    seconds(0.5);
    ASSERT_TRUE(named("GameFailScreen").activeSelf());
    // The world goes on at 0.01 behind the fail screen; the last passenger steps off.
    gc.LevelComplete();
    frames(1);
    EXPECT_EQ(store().getInt(keys::TotalCoins), 0);
    EXPECT_EQ(store().getInt(keys::UnlockedLevelsCount), 1);
    EXPECT_FALSE(named("GameCompleteScreen").activeSelf());
    EXPECT_TRUE(named("GameFailScreen").activeSelf());
}

TEST_F(GameplaySceneTest, PauseAndResumeClickAndReachTheScreens) {
    auto& gc = drive();
    ASSERT_TRUE(click("PauseButton"));
    EXPECT_TRUE(named("PauseScreen").activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    EXPECT_TRUE(gc.sounds->ButtonAudioSource->isPlaying());
    ASSERT_TRUE(click("ResumeButton"));
    EXPECT_FALSE(named("PauseScreen").activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
}

TEST_F(GameplaySceneTest, TheDoorViewHasItsOwnPauseButtonAndPauseVeilsTheDoorButton) {
    auto& gc = drive();
    EXPECT_FALSE(named("DoorViewPauseButton").activeInHierarchy()) << "driving: the controls' own pause";
    gc.EnableOrDisableControls(false);  // parked: the bay camera and the door button take over
    frames(1);
    ASSERT_FALSE(named("PauseButton").activeInHierarchy());
    ASSERT_TRUE(named("DoorViewPauseButton").activeInHierarchy());

    ASSERT_TRUE(click("DoorViewPauseButton"));
    EXPECT_TRUE(named("PauseScreen").activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 0.01);
    EXPECT_TRUE(named("DoorOpenButton").activeSelf()) << "veiled, not hidden";
    EXPECT_FALSE(click("DoorOpenButton")) << "nothing under the pause screen takes a press";
    ASSERT_TRUE(click("ResumeButton"));
    EXPECT_TRUE(click("DoorOpenButton")) << "back in reach after the pause";

    // The game hides the door button while paused (the stop ends behind the
    // slowed world): resuming leaves it hidden, and the door-view pause goes too.
    ASSERT_TRUE(click("DoorViewPauseButton"));
    gc.EnableOrDisableControls(true);
    ASSERT_TRUE(click("ResumeButton"));
    frames(1);
    EXPECT_FALSE(named("DoorOpenButton").activeSelf());
    EXPECT_FALSE(named("DoorViewPauseButton").activeInHierarchy());
    EXPECT_TRUE(named("PauseButton").activeInHierarchy());
}

TEST_F(GameplaySceneTest, RestartGoesThroughTheLoadingSceneBackToTheSameLevel) {
    drive();
    ASSERT_TRUE(click("PauseButton"));
    ASSERT_TRUE(click("RestartButton"));
    frames(1);
    EXPECT_EQ(rt.sceneName(), "QENTInGameLoadingAnimated");
    for (int i = 0; i < 300 && rt.sceneName() != "Gameplay"; ++i) frames(1);
    EXPECT_EQ(rt.sceneName(), "Gameplay");
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
}

TEST_F(GameplaySceneTest, TheKeyboardAndTheGearLeverDriveTheBus) {
    auto& gc = drive();
    auto* bus = gc.currentVehicle->getComponent<kb::VehicleController>();
    auto& input = rt.get<kb::Input>();
    seconds(1.0);  // settle on the wheels
    const kb::Vec3 start = gc.currentVehicle->transform().position();
    input.setAxisOverride("Vertical", 1.f);
    seconds(8.0);
    EXPECT_GT(bus->currentSpeedKmh(), 20.f);
    EXPECT_GT(glm::dot(gc.currentVehicle->transform().position() - start, gc.currentVehicle->transform().forward()), 20.f);
    EXPECT_FALSE(gc.EngineStartButton->activeSelf());

    // Back pedal to a stop, then the lever to P from the keyboard.
    input.setAxisOverride("Vertical", -1.f);
    seconds(6.0);
    EXPECT_LT(bus->currentSpeedKmh(), 1.f);
    input.clearAxisOverride("Vertical");
    input.pressKey(kb::Key::P);
    frames(1);
    input.releaseKey(kb::Key::P);
    frames(1);
    EXPECT_EQ(bus->gear(), kb::Gear::Neutral);
    EXPECT_TRUE(gc.inputs->neutralGear());
    input.pressKey(kb::Key::R);
    frames(1);
    input.releaseKey(kb::Key::R);
    frames(1);
    EXPECT_EQ(bus->gear(), kb::Gear::Reverse);
    // Steering right with D keeps the gear.
    input.pressKey(kb::Key::D);
    frames(10);
    input.releaseKey(kb::Key::D);
    frames(1);
    EXPECT_GT(bus->steering(), 0.f);
    EXPECT_EQ(bus->gear(), kb::Gear::Reverse);
    input.pressKey(kb::Key::F);
    frames(1);
    input.releaseKey(kb::Key::F);
    frames(1);
    EXPECT_EQ(bus->gear(), kb::Gear::Drive);

    // Hidden controls release the pedals.
    input.setAxisOverride("Vertical", 1.f);
    frames(2);
    gc.EnableOrDisableControls(false);
    frames(1);
    EXPECT_FLOAT_EQ(bus->throttle(), 0.f);
    EXPECT_TRUE(gc.DoorOpenButton->activeSelf());
}

namespace {

/// The practice level with a pickup and a drop handler, each with its bay.
std::vector<content::GameplayLevel> levelWithStops(kb::Runtime& rt) {
    auto levels = content::buildPracticeLevels(rt);
    kb::Transform& root = levels[0].info.LevelItem->transform();
    kb::GameObject& pick = rt.createObject("PickupStop", &root);
    auto& pickHandler = pick.addComponent<kerbside::PassengersPickHandler>();
    pickHandler.ParkingController_Pick = rt.createObject("PickupBay", &pick.transform());
    pickHandler.ParkingController_Pick->setActive(false);
    kb::GameObject& drop = rt.createObject("DropStop", &root);
    auto& dropHandler = drop.addComponent<kerbside::PassengersDropHandler>();
    dropHandler.ParkingController_Drop = rt.createObject("DropBay", &drop.transform());
    dropHandler.ParkingController_Drop->setActive(false);
    levels[0].info.passengersPickController = pickHandler;
    levels[0].info.passengersDropController = dropHandler;
    return levels;
}

}  // namespace

TEST_F(GameplaySceneTest, TheDoorButtonReachesOnlyTheHandlerOfTheLevelsStage) {
    registerGameplay(levelWithStops);
    auto& gc = drive();
    kerbside::LevelInfo& level = gc.Levels[0];
    auto* drop = level.passengersDropController.get();
    // Pickup stage: the pickup bay is armed, the door opens for boarding.
    EXPECT_TRUE(level.passengersPickController->ParkingController_Pick->activeSelf());
    EXPECT_FALSE(drop->ParkingController_Drop->activeSelf());
    gc.DoorOpenButton->setActive(true);
    ASSERT_TRUE(click("DoorOpenButton"));
    EXPECT_FALSE(drop->isInvoking("PassengersDrop"));
    for (auto& door : gc.currentVehicle->getComponent<kerbside::PassengersSitPositions>()->doors)
        EXPECT_TRUE(door->getComponent<kb::Animator>()->getBool("DoorOpen"));

    // Boarding over: the drop bay is armed and the door button reaches the drop handler.
    level.isPassengerPicked = false;
    gc.EnableOrDisableParkingComponents();
    EXPECT_FALSE(level.passengersPickController->ParkingController_Pick->activeSelf());
    EXPECT_TRUE(drop->ParkingController_Drop->activeSelf());
    ASSERT_TRUE(click("DoorOpenButton"));
    EXPECT_TRUE(drop->isInvoking("PassengersDrop"));
}

TEST_F(GameplaySceneTest, StationSequencesSwitchControlsCameraAndDoorButton) {
    auto& gc = drive();
    auto state = [&] {
        return std::tuple(gc.GameplayCanvas->activeSelf(), gc.MainCam->activeSelf(), gc.DoorOpenButton->activeSelf());
    };
    gc.EnableOrDisableControls(false);
    EXPECT_EQ(state(), std::tuple(false, false, true));
    gc.EnableOrDisablePetrolControls(true);  // the door button keeps its state
    EXPECT_EQ(state(), std::tuple(true, true, true));
    gc.EnableOrDisablePetrolControls(false);
    EXPECT_EQ(state(), std::tuple(false, false, true));
    gc.Passengers_Boarded();
    EXPECT_EQ(state(), std::tuple(true, true, false));
    gc.EnableOrDisableControls(true);
    EXPECT_EQ(state(), std::tuple(true, true, false));

    gc.VehicleOriginalPos = {3, 1, 7};
    gc.VehicleOriginalRot = kb::eulerToQuat({0, 90, 0});
    gc.GoBackToOriginalTransform();
    EXPECT_LT(glm::length(gc.currentVehicle->transform().position() - kb::Vec3(3, 1, 7)), 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(gc.currentVehicle->transform().rotation(), gc.VehicleOriginalRot)), 1.f, 1e-5f);

    gc.ObjectiveController->setActive(true);
    rt.time().setTimeScale(0.00001);
    ASSERT_TRUE(click("OkButton"));
    EXPECT_FALSE(gc.ObjectiveController->activeSelf());
    EXPECT_DOUBLE_EQ(rt.time().timeScale(), 1.0);
}

TEST_F(GameplaySceneTest, AStartInTheLevelStillPublishesTheLevelCountOncePerRun) {
    open();
    EXPECT_EQ(store().getInt(keys::TotalLevels), 10);  // the settings defaults: no shipped object here
    store().setInt(keys::TotalLevels, 15);              // level selection may write it later in the run
    open();
    EXPECT_EQ(store().getInt(keys::TotalLevels), 15);
}
