#include "content/hud/GameplayHud.h"

#include <string>

#include "app/CanvasFade.h"
#include "content/hud/DialFace.h"
#include "content/hud/DialogCover.h"
#include "content/hud/DoorButtonLook.h"
#include "content/hud/FailReasonDisplay.h"
#include "content/hud/HudPalette.h"
#include "content/hud/ResetNotice.h"
#include "content/hud/ShownWith.h"
#include "content/hud/UiKit.h"
#include "level/BlackOutController.h"
#include "passengers/BoardingCounter.h"
#include "level/WatchReplayButton.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "stations/CornerGuide.h"
#include "stations/MarkerCountDisplay.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kShade = kb::Color(0.f, 0.f, 0.f, 0.6f);
const kb::Color kBlue = kb::Color::rgb8(40, 120, 200);

/// The engine button's attention wiggle, run while the station code enables it.
kb::AnimatorControllerPtr pulseController() {
    auto c = std::make_shared<kb::AnimatorController>("EngineButtonPulse");
    kb::StatePose pose;
    pose.fromEuler = kb::Vec3(0, 0, -8);
    pose.toEuler = kb::Vec3(0, 0, 8);
    pose.pingPong = true;
    c->addState("Pulse", 0.8f, true).pose = pose;
    return c;
}

/// Ends the start-of-driving fade after one second.
kb::AnimatorControllerPtr blackOutController() {
    auto c = std::make_shared<kb::AnimatorController>("BlackOutFade");
    c->addState("Fade", 1.f, false).events.push_back({1.f, "HideBlackOUT", {}});
    return c;
}

void buildDrivingControls(kb::Runtime& rt, kb::Transform& root, GameplayHud& hud) {
    kb::GameObject& controls = ui::rect(rt, root, "GameplayCanvas", Place::stretch());
    hud.GameplayCanvas = controls;
    kb::Transform& c = controls.transform();

    kb::GameObject& timer = ui::panel(rt, c, "Timer", Place::at(ui::kTop, {0, -16}, {200, 60}), hud::kPanel);
    hud.timerText = ui::label(rt, timer.transform(), "TimerText", Place::stretch(), "00:00", 40);
    // Below the parking row: the bay-approach view keeps the ground under these two rows clear.
    kb::Text& hurry = ui::label(rt, c, "HurryText", Place::at(ui::kTop, {0, -176}, {360, 40}), "Hurry up!", 32, hud::kStop);
    hurry.bold = true;
    hud.hurryText = hurry.gameObject();

    kb::GameObject& coins = ui::panel(rt, c, "Coins", Place::at(ui::kTopRight, {-16, -16}, {220, 60}), hud::kPanel);
    hud.coinsText = ui::label(rt, coins.transform(), "CoinsText", Place::stretch(), "0", 32, hud::kAmber);
    ui::icon(rt, coins.transform(), "CoinIcon", Place::at(ui::kRight, {-10, 0}, {40, 40}), kb::textures::Icon::Coin, hud::kAmber);
    kb::Text& plus = ui::label(rt, coins.transform(), "CoinsIncrement", Place::at(ui::kLeft, {8, 0}, {40, 40}), "+", 28, hud::kAmber);
    hud.coinsIncrement = plus.gameObject();

    // The pause sign from the icon face (Font Awesome's U+F04C).
    hud.pauseButton = ui::button(rt, c, "PauseButton", Place::at(ui::kTopLeft, {16, -16}, {80, 60}), "\uF04C", hud::kPanel);
    hud.cameraButton = ui::button(rt, c, "CameraButton", Place::at(ui::kRight, {-16, 170}, {130, 64}), "CAMERA", hud::kPanel);
    hud.wiperButton = ui::button(rt, c, "WiperButton", Place::at(ui::kRight, {-16, 96}, {130, 64}), "WIPERS", hud::kPanel);
    hud.mapButton = ui::button(rt, c, "MapButton", Place::at(ui::kRight, {-16, 22}, {130, 64}), "MAP", hud::kPanel);
    hud.resetButton = ui::button(rt, c, "ResetButton", Place::at(ui::kRight, {-16, -52}, {130, 64}), "RESET", hud::kPanel);

    kb::Button& engine =
        ui::button(rt, c, "EngineStartButton", Place::at(ui::kBottomRight, {-20, 20}, {130, 130}), "ENGINE", hud::kStop);
    auto& pulse = engine.gameObject().addComponent<kb::Animator>(pulseController());
    pulse.setEnabled(false);  // the station code switches it on to draw the eye
    hud.EngineStartButton = engine.gameObject();

    kb::GameObject& parking =
        ui::panel(rt, c, "ParkingPanel", Place::at(ui::kTop, {0, -84}, {420, 84}), hud::kPanel);
    ui::label(rt, parking.transform(), "ParkingHint", Place::at(ui::kTop, {0, -6}, {400, 36}), "Lever in P to park", 26);
    ui::panel(rt, parking.transform(), "ParkingTrack", Place::at(ui::kBottom, {0, 12}, {380, 20}),
              kb::Color(1, 1, 1, 0.2f));
    kb::GameObject& fill = ui::panel(rt, parking.transform(), "Parking", Place::at(ui::kBottom, {0, 12}, {380, 20}), hud::kGo);
    auto* fillImage = fill.getComponent<kb::Image>();
    fillImage->type = kb::ImageType::Filled;
    fillImage->fillMethod = kb::FillMethod::Horizontal;
    fillImage->setFillAmount(0.f);
    parking.setActive(false);  // shown by a bay while the bus stands in it
    hud.parkingPanel = parking;
    hud.Parking = fill;

    // How many bay corners the bus touches: in the clock's row, right of it, so
    // nothing over the street hides the far end of the bay the bus drives into.
    kb::GameObject& readout = ui::rect(rt, c, "MarkerCountReadout", Place::at(ui::kTop, {240, -16}, {240, 60}));
    kb::GameObject& count = ui::panel(rt, readout.transform(), "MarkerCount", Place::stretch(), hud::kPanel);
    count.getComponent<kb::Image>()->raycastTarget = false;
    auto& countDisplay = readout.addComponent<kerbside::MarkerCountDisplay>();
    countDisplay.Panel = count;
    countDisplay.Label = ui::label(rt, count.transform(), "MarkerCountText", Place::stretch(), "Corners 0/4", 26, hud::kAmber);
    count.setActive(false);
    // Which corners are still open and which way to move: in the row under the
    // clock (where the parking panel shows once all four are touched), a child
    // of the read-out so whatever covers the read-out covers it too.
    auto& guide = readout.addComponent<kerbside::CornerGuide>();
    kb::GameObject& guidePanel =
        ui::panel(rt, readout.transform(), "CornerGuidePanel", Place::at(ui::kTop, {-240, -68}, {700, 50}), hud::kPanel);
    guidePanel.getComponent<kb::Image>()->raycastTarget = false;
    guide.Panel = guidePanel;
    guide.Label = ui::label(rt, guidePanel.transform(), "CornerGuideText", Place::stretch(), "", 24, kb::Color::white());
    guidePanel.setActive(false);

    // Above the gear lever, which it points the player to.
    kb::GameObject& hand = ui::panel(rt, c, "HandIcon", Place::at(ui::kBottomLeft, {250, 300}, {170, 56}), hud::kAmber);
    ui::label(rt, hand.transform(), "HandHint", Place::stretch(), "Gear to P", 26, kb::Color::black());
    hud.HandIcon = hand;

    // The dashboard sits between the gear lever (left of it) and the pedals, so
    // in the cockpit view the lever stays clear of the cab's own dials too.
    kb::GameObject& dash = ui::panel(rt, c, "Dashboard", Place::at(ui::kBottom, {-70, 10}, {300, 140}), hud::kPanel);
    hud.Dashboard = dash;
    DialScale speed;
    speed.maxValue = 140.f;
    speed.tickStep = 10.f;
    speed.figureStep = 20.f;
    speed.caption = "km/h";
    hud.speedNeedle = buildDialFace(rt, dash.transform(), "SpeedDial", Place::at(ui::kCentre, {-72, 0}, {130, 130}), speed);
    DialScale revs;
    revs.maxValue = 3000.f;
    revs.tickStep = 250.f;
    revs.figureStep = 500.f;
    revs.figureDivisor = 1000.f;
    revs.caption = "rpm x1000";
    hud.engineNeedle = buildDialFace(rt, dash.transform(), "EngineDial", Place::at(ui::kCentre, {72, 0}, {130, 130}), revs);
    // The cockpit view shows the cab's own dials; this holder only marks the view.
    kb::GameObject& inner = ui::rect(rt, c, "InnerDashboard", Place::at(ui::kBottom, {-70, 10}, {300, 140}));
    inner.setActive(false);
    hud.InnerDashboard = inner;

    // What RESET did: a veil that fades as the bus drops back, and a caption.
    kb::GameObject& notice = ui::rect(rt, c, "ResetNotice", Place::stretch());
    kb::GameObject& veil = ui::panel(rt, notice.transform(), "ResetFlash", Place::stretch(), kb::Color(1, 1, 1, 0.f));
    veil.getComponent<kb::Image>()->raycastTarget = false;
    veil.setActive(false);
    kb::GameObject& noticePanel = ui::panel(rt, notice.transform(), "ResetNoticePanel", Place::at(ui::kCentre, {0, 150}, {420, 48}), hud::kPanel);
    noticePanel.getComponent<kb::Image>()->raycastTarget = false;
    noticePanel.setActive(false);
    auto& shown = notice.addComponent<ResetNotice>();
    shown.Panel = noticePanel;
    shown.Flash = veil.getComponent<kb::Image>();
    shown.Label = ui::label(rt, noticePanel.transform(), "ResetNoticeText", Place::stretch(), "", 26, hud::kAmber);
    hud.resetNotice = notice;

    kb::GameObject& map = ui::panel(rt, c, "MiniMapView", Place::at(ui::kBottomLeft, {16, 16}, {220, 220}),
                                    kb::Color(0.1f, 0.2f, 0.12f, 0.75f));
    hud.minimapView = map;
}

void buildStationButtons(kb::Runtime& rt, kb::Transform& root, GameplayHud& hud) {
    kb::Button& door = ui::button(rt, root, "DoorOpenButton", Place::at(ui::kBottom, {0, 150}, {260, 80}), "OPEN DOORS", hud::kGo);
    kb::Button& close =
        ui::button(rt, door.transform(), "DoorCloseButton", Place::at(ui::kBottom, {0, -70}, {200, 56}), "CLOSE", hud::kPanel);
    auto& look = door.gameObject().addComponent<DoorButtonLook>();
    look.Face = door.gameObject().getComponent<kb::Image>();
    if (kb::Transform* caption = door.transform().find("Caption")) look.Caption = caption->gameObject().getComponent<kb::Text>();
    look.ReadyColor = hud::kGo;
    ui::onClick(door, look, "Pressed");
    door.gameObject().setActive(false);
    hud.DoorOpenButton = door.gameObject();

    // Boarding progress above the door button, while the passengers walk in.
    kb::GameObject& boarding = ui::rect(rt, root, "BoardingReadout", Place::at(ui::kBottom, {0, 246}, {260, 44}));
    kb::GameObject& boardingPanel = ui::panel(rt, boarding.transform(), "BoardingCount", Place::stretch(), hud::kPanel);
    boardingPanel.getComponent<kb::Image>()->raycastTarget = false;
    auto& counter = boarding.addComponent<kerbside::BoardingCounter>();
    counter.Panel = boardingPanel;
    counter.Label = ui::label(rt, boardingPanel.transform(), "BoardingText", Place::stretch(), "0/0 boarded", 26, hud::kAmber);
    hud.doorCloseButton = close.gameObject();

    // The door view hides the driving controls, pause included: its own pause
    // button, where the driving one sits, shows while the door button does.
    hud.doorPauseButton = ui::button(rt, root, "DoorViewPauseButton", Place::at(ui::kTopLeft, {16, -16}, {80, 60}), "\uF04C", hud::kPanel);
    auto& follow = root.gameObject().addComponent<ShownWith>();  // the canvas root never hides
    follow.Leader = door.gameObject();
    follow.Follower = hud.doorPauseButton->gameObject();
    hud.doorPauseButton->gameObject().setActive(false);
}

/// "Watch replay" of the level just played, on a result screen's box.
void watchReplayButton(kb::Runtime& rt, kb::Transform& box, kb::Vec2 at) {
    kb::Button& watch = ui::button(rt, box, "WatchReplayButton", Place::at(ui::kCentre, at, {300, 48}), "Watch replay", hud::kPanel);
    ui::onClick(watch, watch.gameObject().addComponent<kerbside::WatchReplayButton>(), "WatchReplay");
}

void buildResultScreens(kb::Runtime& rt, kb::Transform& root, GameplayHud& hud) {
    kb::GameObject& pause = ui::panel(rt, root, "PauseScreen", Place::stretch(), kShade);
    kb::GameObject& pauseBox = ui::panel(rt, pause.transform(), "Box", Place::at(ui::kCentre, {0, 0}, {460, 380}), hud::kDialog);
    ui::label(rt, pauseBox.transform(), "Title", Place::at(ui::kTop, {0, -24}, {400, 60}), "Paused", 44);
    hud.resumeButton = ui::button(rt, pauseBox.transform(), "ResumeButton", Place::at(ui::kCentre, {0, 30}, {300, 70}), "RESUME", hud::kGo);
    hud.pauseRestartButton =
        ui::button(rt, pauseBox.transform(), "RestartButton", Place::at(ui::kCentre, {0, -55}, {300, 64}), "RESTART", kBlue);
    hud.pauseHomeButton =
        ui::button(rt, pauseBox.transform(), "HomeButton", Place::at(ui::kCentre, {0, -135}, {300, 64}), "MAIN MENU", hud::kPanel);
    hud.PauseScreen = pause;

    kb::GameObject& complete = ui::panel(rt, root, "GameCompleteScreen", Place::stretch(), kShade);
    kb::GameObject& box = ui::panel(rt, complete.transform(), "Box", Place::at(ui::kCentre, {0, -30}, {560, 520}), hud::kDialog);
    ui::label(rt, box.transform(), "Title", Place::at(ui::kTop, {0, -20}, {520, 60}), "Level complete!", 44, hud::kAmber);
    for (int i = 0; i < 3; ++i) {
        // An empty outline always marks the slot, so a star not earned shows as a gap.
        const Place slot = Place::at(ui::kTop, {-110.f + 110.f * i, -96}, {92, 92});
        ui::icon(rt, box.transform(), "StarSlot" + std::to_string(i), slot, kb::textures::Icon::StarOutline,
                 kb::Color(1, 1, 1, 0.35f));
        kb::GameObject& star =
            ui::icon(rt, box.transform(), "Star" + std::to_string(i), slot, kb::textures::Icon::Star, hud::kAmber);
        star.setActive(false);
        hud.stars.push_back(star);
    }
    ui::label(rt, box.transform(), "RewardLabel", Place::at(ui::kCentre, {-70, 10}, {200, 50}), "Reward:", 32);
    hud.cashReward = ui::label(rt, box.transform(), "CashReward", Place::at(ui::kCentre, {90, 10}, {160, 50}), "0", 36, hud::kAmber);
    hud.nextButton = ui::button(rt, box.transform(), "NextButton", Place::at(ui::kCentre, {0, -70}, {320, 70}), "NEXT LEVEL", hud::kGo);
    hud.completeRestartButton =
        ui::button(rt, box.transform(), "RestartButton", Place::at(ui::kCentre, {-90, -160}, {160, 60}), "RESTART", kBlue);
    hud.completeHomeButton =
        ui::button(rt, box.transform(), "HomeButton", Place::at(ui::kCentre, {90, -160}, {160, 60}), "MENU", hud::kPanel);
    watchReplayButton(rt, box.transform(), {0, -228});
    hud.GCScreen = complete;

    kb::GameObject& fail = ui::panel(rt, root, "GameFailScreen", Place::stretch(), kShade);
    kb::GameObject& failBox = ui::panel(rt, fail.transform(), "Box", Place::at(ui::kCentre, {0, -35}, {500, 390}), hud::kDialog);
    ui::label(rt, failBox.transform(), "Title", Place::at(ui::kTop, {0, -20}, {460, 56}), "Level failed", 44, hud::kStop);
    failBox.addComponent<FailReasonDisplay>().Label =
        ui::label(rt, failBox.transform(), "FailReason", Place::at(ui::kTop, {0, -76}, {460, 40}), "", 30);
    hud.failRestartButton =
        ui::button(rt, failBox.transform(), "RestartButton", Place::at(ui::kCentre, {0, -10}, {300, 70}), "TRY AGAIN", hud::kGo);
    hud.failHomeButton =
        ui::button(rt, failBox.transform(), "HomeButton", Place::at(ui::kCentre, {0, -95}, {300, 64}), "MAIN MENU", hud::kPanel);
    watchReplayButton(rt, failBox.transform(), {0, -165});
    hud.GFScreen = fail;
}

void buildDialogs(kb::Runtime& rt, kb::Transform& root, GameplayHud& hud) {
    kb::GameObject& objective = ui::panel(rt, root, "ObjectiveDialog", Place::stretch(), kShade);
    kb::GameObject& oBox = ui::panel(rt, objective.transform(), "Box", Place::at(ui::kCentre, {0, 0}, {560, 300}), hud::kDialog);
    kb::Text& oText = ui::label(rt, oBox.transform(), "ObjectiveText", Place::at(ui::kTop, {0, -30}, {520, 150}),
                                "Pick up the passengers and drive them to their stop.", 28);
    hud.objectiveText = oText;
    hud.objectiveOk = ui::button(rt, oBox.transform(), "OkButton", Place::at(ui::kBottom, {0, 24}, {200, 64}), "OK", hud::kGo);
    objective.setActive(false);
    hud.ObjectiveController = objective;

    kb::GameObject& mission = ui::panel(rt, root, "MissionSelection", Place::stretch(), kShade);
    kb::GameObject& mBox = ui::panel(rt, mission.transform(), "Box", Place::at(ui::kCentre, {0, 0}, {640, 380}), hud::kDialog);
    hud.missionTitle = ui::label(rt, mBox.transform(), "MissionTitle", Place::at(ui::kTop, {0, -24}, {600, 60}), "Mission", 40, hud::kAmber);
    hud.missionDestination = ui::label(rt, mBox.transform(), "Destination", Place::at(ui::kCentre, {0, 20}, {600, 150}), "", 28);
    hud.missionConfirm = ui::button(rt, mBox.transform(), "ConfirmButton", Place::at(ui::kBottom, {0, 28}, {260, 72}), "START", hud::kGo);
    mission.setActive(false);
    hud.missionSelection = mission;

    // The fade at the start of driving lets clicks through and hides itself.
    kb::GameObject& black = ui::panel(rt, root, "BlackOut", Place::stretch(), kb::Color::black());
    black.getComponent<kb::Image>()->raycastTarget = false;
    auto& group = black.addComponent<kb::CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& fade = black.addComponent<kerbside::CanvasFade>();
    fade.Canvas_Group = group;
    fade.FadeOut();
    black.addComponent<kerbside::BlackOutController>();
    black.addComponent<kb::Animator>(blackOutController());
    black.setActive(false);
    hud.BlackOut = black;

}

void buildLoadingCover(kb::Runtime& rt, kb::Transform& root, GameplayHud& hud) {
    kb::GameObject& loading = ui::panel(rt, root, "LoadingScreen", Place::stretch(), kb::Color(0.05f, 0.07f, 0.1f, 1.f));
    ui::label(rt, loading.transform(), "LoadingText", Place::at(ui::kCentre, {0, 0}, {600, 80}), "Loading...", 44);
    hud.LoadingScreen = loading;
}

}  // namespace

GameplayHud buildGameplayHud(kb::Runtime& rt) {
    GameplayHud hud;
    kb::GameObject& root = ui::canvas(rt, "GameplayHud");
    hud.canvas = root;
    // Later siblings draw on top and take clicks first: the result screens
    // over the dialogs and the black-out, the loading cover over everything.
    buildDrivingControls(rt, root.transform(), hud);
    buildStationButtons(rt, root.transform(), hud);
    hud.fuel = buildFuelHud(rt, hud.GameplayCanvas->transform(), root.transform());
    buildDialogs(rt, root.transform(), hud);
    buildResultScreens(rt, root.transform(), hud);
    // The result screens hide the stop's buttons and read-outs instead of drawing
    // over them. The pause screen veils them (the door view has a pause button):
    // the game runs on slowly behind it and may hide them itself meanwhile.
    for (const auto& screen : {hud.GCScreen, hud.GFScreen, hud.PauseScreen}) {
        auto& cover = screen->addComponent<DialogCover>();
        cover.Veil = screen == hud.PauseScreen;
        cover.Covered.push_back(hud.DoorOpenButton);
        for (const char* name : {"BoardingReadout", "GameplayCanvas/MarkerCountReadout"})
            if (kb::Transform* t = root.transform().find(name)) cover.Covered.push_back(t->gameObject());
    }
    buildLoadingCover(rt, root.transform(), hud);
    return hud;
}

}  // namespace content
