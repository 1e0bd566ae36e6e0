#include "content/scenes/GameplayScene.h"

#include "app/CoinsController.h"
#include "app/FrameworkStartup.h"
#include "app/GamePlaySceneBackHandler.h"
#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "content/hud/CockpitHud.h"
#include "content/hud/FirstLevelHintsHud.h"
#include "content/hud/GameplayHud.h"
#include "content/hud/ResetNotice.h"
#include "content/hud/MenuArt.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/PauseSettings.h"
#include "content/hud/ProfileArt.h"
#include "content/scenes/ExitDialogues.h"
#include "content/hud/NavigationHud.h"
#include "content/scenes/LevelWeather.h"
#include "content/hud/SaveNoticeBuilder.h"
#include "content/hud/UiKit.h"
#include "level/BayApproachView.h"
#include "level/CamSmoothFollow.h"
#include "level/CameraOrbit.h"
#include "level/DriverControls.h"
#include "level/DrivingSounds.h"
#include "level/GameplayController.h"
#include "content/hud/GiftCardScreen.h"
#include "level/GameplayScreensHandler.h"
#include "level/Timer.h"
#include "passengers/AddXp.h"
#include "passengers/MinusXp.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/DrivingCamera.h"
#include "world/MapController.h"

namespace content {

namespace {

using kerbside::GameplayController;

kb::GameObject& buildCameraRig(kb::Runtime& rt) {
    kb::GameObject& rig = rt.createObject("MainCam");
    rig.transform().setPosition({0, 6, -14});
    auto& camera = rig.addComponent<kb::Camera>();
    camera.fieldOfView = 60.f;
    camera.farClip = 1500.f;
    rig.addComponent<kb::AudioListener>();
    rig.addComponent<kb::DrivingCamera>();
    // After the package's chase view: near an armed bay, bus and bay both in frame.
    rig.addComponent<kerbside::BayApproachView>();
    // Aims the rig at the freshly spawned bus for its first second.
    auto& look = rig.addComponent<kerbside::CamSmoothFollow>();
    look.setEnabled(false);
    return rig;
}

/// The LOOK button's free-look camera round the bus, drawn instead of the rig while used.
kb::GameObject& buildOrbitCamera(kb::Runtime& rt) {
    kb::GameObject& cam = rt.createObject("OrbitCam");
    auto& camera = cam.addComponent<kb::Camera>();
    camera.fieldOfView = 60.f;
    camera.farClip = 1500.f;
    camera.depth = 2.f;
    auto& orbit = cam.addComponent<kerbside::CameraOrbit>();
    orbit.distance = 16.f;
    orbit.maxDistance = 40.f;
    orbit.minDistance = 6.f;
    orbit.targetHeight = 2.f;
    cam.setActive(false);
    return cam;
}

kb::Light& buildSun(kb::Runtime& rt) {
    kb::GameObject& sun = rt.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<kb::Light>();
    light.type = kb::LightType::Directional;
    light.intensity = 1.1f;
    return light;
}

/// The parent of the city's road surfaces, if the levels built a city.
kb::GameObject* cityRoads(kb::Runtime& rt) {
    kb::GameObject* city = rt.find("City");
    kb::Transform* roads = city ? city->transform().find("Roads") : nullptr;
    return roads ? &roads->gameObject() : nullptr;
}

/// The gear lever, pedals and steering buttons of the driving screen.
kb::GameObject& buildCarControls(kb::Runtime& rt, GameplayHud& hud, kb::DashboardInputs& dash) {
    using ui::Place;
    kb::Transform& canvas = hud.GameplayCanvas->transform();
    kb::GameObject& controls = ui::rect(rt, canvas, "CarControls", Place::stretch());
    auto& driver = controls.addComponent<kerbside::DriverControls>();
    driver.inputs = dash;

    const kb::Color pedal = kb::Color(0.2f, 0.22f, 0.26f, 0.85f);
    driver.steerLeft = ui::button(rt, controls.transform(), "SteerLeft", Place::at(ui::kBottomLeft, {16, 250}, {110, 110}), "<", pedal);
    driver.steerRight = ui::button(rt, controls.transform(), "SteerRight", Place::at(ui::kBottomLeft, {136, 250}, {110, 110}), ">", pedal);
    driver.brakePedal = ui::button(rt, controls.transform(), "BrakePedal", Place::at(ui::kBottomRight, {-300, 20}, {110, 130}), "BRAKE", pedal);
    // The wheel of the steering-wheel mode, where the buttons would be: drag it left and right.
    kb::GameObject& wheelArea = ui::rect(rt, controls.transform(), "SteeringWheel", Place::at(ui::kBottomLeft, {30, 242}, {190, 136}));
    wheelArea.addComponent<kb::Image>().color = kb::Color(0, 0, 0, 0.01f);
    kb::GameObject& wheelArt = ui::picture(rt, wheelArea.transform(), "Wheel", Place::at(ui::kCentre, {0, 0}, {130, 130}),
                                           art::steeringWheel(), kb::Color(0.85f, 0.87f, 0.9f, 0.9f));
    auto& wheel = wheelArea.addComponent<kb::Slider>();
    wheel.minValue = -1.f;
    wheel.maxValue = 1.f;
    wheel.setValue(0.f, false);
    driver.steeringWheel = wheel;
    driver.steeringWheelArt = wheelArt;
    wheelArea.setActive(false);
    driver.throttlePedal = ui::button(rt, controls.transform(), "ThrottlePedal", Place::at(ui::kBottomRight, {-164, 20}, {110, 160}), "GO", pedal);

    // The lever: D at the bottom, P in the middle, R at the top; left of the
    // dashboard, clear of the pedals and of the cab's dials in the cockpit view.
    kb::GameObject& track = ui::panel(rt, controls.transform(), "GearLever", Place::at(ui::kBottomLeft, {282, 20}, {70, 200}),
                                      kb::Color(0.1f, 0.1f, 0.12f, 0.85f));
    // The lever sets the handle's anchors to its share of the track.
    kb::GameObject& knob = ui::panel(rt, track.transform(), "Handle", Place::stretch(), kb::Color::rgb8(220, 220, 225));
    auto& lever = track.addComponent<kb::Scrollbar>();
    lever.direction = kb::SliderDirection::BottomToTop;
    lever.numberOfSteps = 3;
    lever.size = 0.3f;
    lever.handleRect = knob.getComponent<kb::RectTransform>();
    lever.targetGraphic = knob.getComponent<kb::Image>();
    lever.setValue(kerbside::DriverControls::kLeverDrive, false);
    lever.onValueChanged.bind(dash, "GearLever");
    // The letters on a dark plate beside the track, so they read over sky, road or snow.
    kb::GameObject& plate = ui::panel(rt, track.transform(), "GearLabels", Place::at(ui::kLeft, {-36, 0}, {32, 200}),
                                      kb::Color(0.06f, 0.07f, 0.09f, 0.9f));
    plate.getComponent<kb::Image>()->raycastTarget = false;
    const char* labels[] = {"D", "P", "R"};
    const kb::Color letterColours[] = {kb::Color::rgb8(120, 230, 120), kb::Color::rgb8(250, 200, 70), kb::Color::rgb8(250, 120, 110)};
    for (int i = 0; i < 3; ++i)
        ui::label(rt, plate.transform(), std::string("Label") + labels[i], Place::at(ui::kCentre, {0, -66.f + 66.f * i}, {30, 30}),
                  labels[i], 24, letterColours[i])
            .bold = true;
    driver.gearLever = lever;
    return controls;
}

}  // namespace

void buildGameplayScene(kb::Runtime& rt, const GameplaySceneOptions& options) {
    kb::Runtime::BuildScope scope(rt);
    kb::Light& sun = buildSun(rt);
    rt.get<kb::NavigationWorld>().setMesh(nullptr);  // the level source gives its world's mesh
    std::vector<GameplayLevel> levels;
    if (options.levels) levels = options.levels(rt);
    if (levels.empty()) {
        kb::logError("Gameplay: no levels were built; playing the practice level");
        levels = buildPracticeLevels(rt);
    }

    kb::GameObject& rig = buildCameraRig(rt);
    GameplayHud hud = buildGameplayHud(rt);
    buildSaveProblemNotice(rt, 96.f);  // under the timer; the reward and the unlock are written here

    // The framework's start-up step runs once per run, whichever scene the run begins in.
    rt.createObject("Framework").addComponent<kerbside::FrameworkStartup>();
    kb::GameObject& manager = rt.createObject("GameplayController");
    auto& gc = manager.addComponent<GameplayController>();
    gc.Company_Logo = art::companyLogos();  // the profile's logos, in its order, for the bus's sides
    auto& timer = manager.addComponent<kerbside::Timer>();
    auto& screens = manager.addComponent<kerbside::GameplayScreensHandler>();
    auto& coins = manager.addComponent<kerbside::CoinsController>();
    auto& sounds = manager.addComponent<kerbside::SoundController>();
    sounds.ButtonAudioClip = kb::sounds::click();
    auto& driving = manager.addComponent<kerbside::DrivingSounds>();
    manager.addComponent<kerbside::GamePlaySceneBackHandler>().ExitDialogue = std::string(kGameplayExitDialogue);

    auto& dash = hud.GameplayCanvas->addComponent<kb::DashboardInputs>();
    dash.speedNeedle = hud.speedNeedle;
    dash.engineSpeedNeedle = hud.engineNeedle;
    dash.speedNeedleZeroAngle = 120.f;
    dash.speedNeedleFullAngle = -120.f;
    dash.engineNeedleZeroAngle = 120.f;
    dash.engineNeedleFullAngle = -120.f;
    kb::GameObject& carControls = buildCarControls(rt, hud, dash);
    kb::GameObject& orbitCam = buildOrbitCamera(rt);
    kb::Scrollbar& lever = *carControls.getComponent<kerbside::DriverControls>()->gearLever;
    CockpitHud cockpit = buildCockpitHud(rt, hud, carControls, lever, orbitCam, *rig.getComponent<kb::Camera>());

    // The levels' mood zones move the one mood meter.
    for (auto* reward : rt.findObjectsOfType<kerbside::AddXp>(true)) reward->mSwings = cockpit.mood;
    for (auto* penalty : rt.findObjectsOfType<kerbside::MinusXp>(true)) penalty->mSwings = cockpit.mood;
    driving.inputs = dash;
    if (kb::Transform* blinker = hud.GameplayCanvas->transform().find("IndicatorButton"))
        ui::onClick(*blinker->gameObject().getComponent<kb::Button>(), driving, "ToggleBlinker");
    buildPauseSettings(rt, hud, sounds);
    // The overlays answer to the arrow keys, Enter and a controller's pad.
    for (auto* overlay : {hud.missionSelection.get(), hud.ObjectiveController.get(), hud.GCScreen.get(), hud.GFScreen.get()})
        if (overlay) ui::navigable(*overlay, 1);

    auto& map = hud.minimapView->addComponent<kb::Minimap>();
    map.range = 180.f;
    map.root = hud.minimapView;  // the map button hides the panel with its markers

    // The level countdown.
    timer.TimerText = hud.timerText;
    timer.HurryText = hud.hurryText;
    timer.gController = manager;

    // The result screens and the coin read-out.
    screens.PauseScreen = hud.PauseScreen;
    screens.GCScreen = hud.GCScreen;
    if (!options.giftTiers.empty()) buildGiftCardScreen(rt, hud.canvas->transform(), options.giftTiers, screens);
    screens.GFScreen = hud.GFScreen;
    coins.CoinsText = hud.coinsText;
    coins.CoinsIncrementAnim = hud.coinsIncrement;

    // The controller's scene fields.
    gc.sounds = sounds;
    gc.Vehicles = options.buses;
    gc.Tyres = options.tyres;
    for (auto& star : hud.stars) gc.LevelCompleteStars.push_back(star);
    for (auto& level : levels) gc.Levels.push_back(level.info);
    gc.EngineStartButton = hud.EngineStartButton;
    gc.Parking = hud.Parking;
    gc.GameplayCanvas = hud.GameplayCanvas;
    gc.DoorOpenButton = hud.DoorOpenButton;
    gc.MainCam = rig;
    gc.ObjectiveController = hud.ObjectiveController;
    gc.missionSelection = hud.missionSelection;
    gc.BlackOut = hud.BlackOut;
    gc.timer = timer;
    gc.CashReward = hud.cashReward;
    gc.MiniMap = map;
    gc.Dashboard = hud.Dashboard;
    gc.InnerDashboard = hud.InnerDashboard;
    gc.inputs = dash;
    gc.HandIcon = hud.HandIcon;
    gc.LoadingScreen = hud.LoadingScreen;
    wireStations(rt, hud.fuel, gc, lever);
    buildFirstLevelHints(rt, hud, lever.gameObject(), gc);  // after the stations' dialogs exist

    // The mission dialog describes the stored level.
    const int stored = rt.store().getInt(kerbside::keys::SelectedLevel);
    const int played = stored >= 0 && stored < static_cast<int>(levels.size()) ? stored : 0;
    const GameplayLevel& shown = levels[played];
    hud.missionTitle->text = shown.title;
    hud.missionDestination->text = shown.destination;

    // The route: read-outs, the pickup pointer, the streets on the map, and the
    // other levels' markers kept off it.
    buildNavigationHud(rt, hud.GameplayCanvas->transform(), gc);
    buildPickupPointer(rt, rig.transform());
    map.roads = shown.mapRoads;
    auto& mapPoints = hud.minimapView->addComponent<kerbside::MapController>();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (i != played)
            for (const auto& marker : {levels[i].info.PickLocation_Map, levels[i].info.DropLocation_Map})
                if (marker) mapPoints.mapPoints.push_back(marker);

    // The played level's sky and weather.
    buildLevelWeather(rt, shown.look, rig, sun, cityRoads(rt));

    // Buttons, bound to the controller's operations.
    auto& drivingCamera = *rig.getComponent<kb::DrivingCamera>();
    ui::onClick(*hud.missionConfirm, gc, "DestinationSelected_OkClick");
    ui::onClick(*hud.objectiveOk, gc, "Ok_Objective");
    ui::onClick(*hud.pauseButton, gc, "PauseButtonPressed");
    ui::onClick(*hud.doorPauseButton, gc, "PauseButtonPressed");
    ui::onClick(*hud.resumeButton, gc, "ResumeButtonPressed");
    for (auto* b : {hud.pauseRestartButton.get(), hud.completeRestartButton.get(), hud.failRestartButton.get()})
        ui::onClick(*b, gc, "RestartButtonPressed");
    for (auto* b : {hud.pauseHomeButton.get(), hud.completeHomeButton.get(), hud.failHomeButton.get()})
        ui::onClick(*b, gc, "HomeButtonPressed");
    ui::onClick(*hud.nextButton, gc, "NextButtonPressed");
    ui::onClick(*hud.cameraButton, drivingCamera, "ChangeCamera");  // the package's camera button first,
    ui::onClick(*hud.cameraButton, gc, "ChangeCamera");       // then the cockpit parts follow its mode
    ui::onClick(*hud.wiperButton, gc, "wiperOnOff");
    ui::onClick(*hud.mapButton, gc, "MapButtonPressed");
    ui::onClick(*hud.resetButton, gc, "ResetButtonPressed");
    if (kb::GameObject* notice = hud.resetNotice.get()) {
        auto* shown = notice->getComponent<ResetNotice>();
        shown->Controller = gc;
        ui::onClick(*hud.resetButton, *shown, "Pressed");  // after the reset, to tell whether it lifted
    }
    ui::onClick(*hud.DoorOpenButton->getComponent<kb::Button>(), gc, "DoorOpen");
    ui::onClick(*hud.doorCloseButton->getComponent<kb::Button>(), gc, "DoorClose");
    ui::onClick(*hud.DoorOpenButton->getComponent<kb::Button>(), driving, "PlayDoor");
    ui::onClick(*hud.doorCloseButton->getComponent<kb::Button>(), driving, "PlayDoor");
    ui::onClick(*hud.EngineStartButton->getComponent<kb::Button>(), dash, "StartStopEngine");
}

}  // namespace content
