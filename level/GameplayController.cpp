/*
 * Runs a level from loading to payout. It reads the stored level and bus, creates the bus at the
 * level's start pose, nearly freezes time for the mission screen and starts the countdown once
 * that is accepted; stations, pause and end screens are handed on to other components. onCreate
 * has to settle the level and the bus first, because the later methods reach them through
 * selectedLevelInfo and currentVehicle and mostly do nothing when these give null. Rewards and
 * stars go to the preference store before the completion screen is called for.
 */
#include "level/GameplayController.h"

#include <cmath>
#include <string>

#include "app/CoinsController.h"
#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "level/CamSmoothFollow.h"
#include "level/GameplayScreensHandler.h"
#include "level/InfoDisplay.h"
#include "level/InnerCamera.h"
#include "level/Timer.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "passengers/PassengersSitPositions.h"
#include "passengers/RandomCharactersController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/math/SaturatingAdd.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

// Gives the first controller the runtime lists, or null when the scene holds none, so callers must
// check the result.
GameplayController* GameplayController::inScene(kb::Runtime& runtime) {
    auto controllers = runtime.componentsOfType<GameplayController>();
    return controllers.empty() ? nullptr : controllers[0];
}

namespace {

constexpr double kMissionTimeScale = 0.00001;  // nearly frozen, not stopped
constexpr float kEngineButtonMaxKmh = 5.f;

void setActive(const kb::Handle<kb::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->setActive(active);
}

/// The "Viper" child directly under the bus's root.
kb::GameObject* wiperRoot(kb::GameObject& bus) {
    for (kb::Transform* child : bus.transform().children())
        if (child->gameObject().name() == "Viper") return &child->gameObject();
    return nullptr;
}

}  // namespace

// "DisplayObjective" and "Disable_SmoothFollow" are also the strings passed to invoke, so a
// changed entry has to be changed there as well.
const kb::OperationTable& GameplayController::operations() const {
    static const auto table = kb::OperationTable::of<GameplayController>({
        {"DisplayObjective", &GameplayController::DisplayObjective},
        {"Disable_SmoothFollow", &GameplayController::Disable_SmoothFollow},
        {"DestinationSelected_OkClick", &GameplayController::DestinationSelected_OkClick},
        {"Ok_Objective", &GameplayController::Ok_Objective},
        {"DoorOpen", &GameplayController::DoorOpen},
        {"DoorClose", &GameplayController::DoorClose},
        {"EnableOrDisableParkingComponents", &GameplayController::EnableOrDisableParkingComponents},
        {"EnableOrDisableControls", &GameplayController::EnableOrDisableControls},
        {"EnableOrDisablePetrolControls", &GameplayController::EnableOrDisablePetrolControls},
        {"Passengers_Boarded", &GameplayController::Passengers_Boarded},
        {"GoBackToOriginalTransform", &GameplayController::GoBackToOriginalTransform},
        {"ChangeCamera", &GameplayController::ChangeCamera},
        {"wiperOnOff", &GameplayController::wiperOnOff},
        {"LevelComplete", &GameplayController::LevelComplete},
        {"TimesUp", &GameplayController::TimesUp},
        {"LevelFailed", &GameplayController::LevelFailed},
        {"PauseButtonPressed", &GameplayController::PauseButtonPressed},
        {"ResumeButtonPressed", &GameplayController::ResumeButtonPressed},
        {"RestartButtonPressed", &GameplayController::RestartButtonPressed},
        {"HomeButtonPressed", &GameplayController::HomeButtonPressed},
        {"NextButtonPressed", &GameplayController::NextButtonPressed},
        {"MapButtonPressed", &GameplayController::MapButtonPressed},
        {"ResetButtonPressed", &GameplayController::ResetButtonPressed},
    });
    return table;
}

// Null when the index lies outside Levels. That can still happen after onCreate, which returns
// before correcting the index when there are no levels at all.
LevelInfo* GameplayController::selectedLevelInfo() {
    if (SelectedLevel < 0 || SelectedLevel >= static_cast<int>(Levels.size())) return nullptr;
    return &Levels[SelectedLevel];
}

// Set-up ---------------------------------------------------------------------------

void GameplayController::onCreate() {
    // Stays up until the delayed DisplayObjective hides it.
    setActive(LoadingScreen, true);
    setActive(HandIcon, false);

    gpScreensHandler = runtime().findObjectOfType<GameplayScreensHandler>();
    coins = runtime().findObjectOfType<CoinsController>();
    info = runtime().findObjectOfType<InfoDisplay>();

    auto& store = runtime().store();
    selectedVehicle = store.getInt(keys::SelectedVehicle);
    SelectedLevel = store.getInt(keys::SelectedLevel);

    // A stored index without content would leave nothing to play: the first
    // level and the first bus stand in, with an error line.
    if (Levels.empty()) {
        kb::logError("GameplayController: the scene has no levels");
        // No bus is created on this path, so currentVehicle stays unset by this method and the
        // methods that need a bus return early.
        return;
    }
    if (!selectedLevelInfo()) {
        kb::logError("GameplayController: no level " + std::to_string(SelectedLevel) + "; playing level 0");
        SelectedLevel = 0;
    }
    // With no templates at all this also runs and leaves index 0, which is still out of range, so
    // the empty check further down must stay ahead of the indexing.
    if (selectedVehicle < 0 || selectedVehicle >= static_cast<int>(Vehicles.size())) {
        kb::logError("GameplayController: no bus " + std::to_string(selectedVehicle) + "; driving bus 0");
        selectedVehicle = 0;
    }

    // Level set-up: only the selected level's content is live.
    LevelInfo& level = Levels[SelectedLevel];
    if (auto* set = level.Characters.get()) characters = set->getComponent<RandomCharactersController>();
    // Walks the whole list instead of only switching one item on, so a level left active in the
    // content is switched off too.
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) setActive(Levels[i].LevelItem, i == SelectedLevel);
    if (auto* drop = level.DropLocation_Map.get()) drop->gameObject().setActive(false);

    // Bus set-up.
    if (Vehicles.empty()) {
        kb::logError("GameplayController: the scene has no bus templates");
        return;
    }
    // The pose used when the level has no PlayerPosition: the origin with no turn. Quat takes its
    // w first, so 1, 0, 0, 0 is the identity.
    kb::Vec3 position{0, 0, 0};
    kb::Quat rotation{1, 0, 0, 0};
    if (auto* start = level.PlayerPosition.get()) {
        position = start->transform().position();
        rotation = start->transform().rotation();
    } else {
        kb::logError("GameplayController: level " + std::to_string(SelectedLevel) + " has no start pose");
    }
    // Kept as a handle and resolved again at each use, so the other methods test for null instead
    // of holding on to a raw pointer.
    currentVehicle = runtime().instantiate(Vehicles[selectedVehicle], position, rotation);
    kb::GameObject* bus = currentVehicle.get();
    if (!bus) return;  // the template registry has logged the unknown name

    if (auto* rig = MainCam.get()) {
        if (auto* camera = rig->getComponentInChildren<kb::DrivingCamera>(true)) {
            camera->car = bus;
            // Each bus puts its driver's eye where its own cockpit is.
            if (kb::Transform* eye = bus->transform().find("CockpitEye")) camera->cockpitOffset = eye->localPosition();
        }
        if (auto* look = rig->getComponentInChildren<CamSmoothFollow>(true)) {
            // This follow camera serves only the opening; the delayed Disable_SmoothFollow below
            // turns it off again.
            look->setEnabled(true);
            look->target = bus;
        }
    }
    invoke("Disable_SmoothFollow", 1.0);
    if (auto* map = MiniMap.get()) map->setTarget(&bus->transform());
}

void GameplayController::onStart() {
    if (auto* bus = currentVehicle.get()) {
        if (auto* viper = wiperRoot(*bus)) {
            // The animators begin disabled; wiperOnOff later looks up the same set under "Viper"
            // to switch them.
            for (auto* wiper : viper->getComponentsInChildren<kb::Animator>(true)) wiper->setEnabled(false);
        } else {
            kb::logError("GameplayController: the bus has no \"Viper\" child; the wipers will not work");
        }
    }
    invoke("DisplayObjective", 1.0);
}

void GameplayController::onUpdate() {
    auto* bus = currentVehicle.get();
    if (!bus) return;
    auto* engineButton = EngineStartButton.get();
    if (!engineButton) return;
    // The magnitude counts, so reversing is treated like driving forward: at -4 km/h the button
    // shows, at 6 or -6 it is hidden. Without a VehicleController the button keeps its state.
    if (auto* vehicle = bus->getComponent<kb::VehicleController>())
        engineButton->setActive(std::abs(vehicle->currentSpeedKmh()) <= kEngineButtonMaxKmh);
}

// Mission and driving ------------------------------------------------------------

void GameplayController::DisplayObjective() {
    // One real second now advances game time by 0.00001 s. The near-freeze lasts until
    // DestinationSelected_OkClick or Ok_Objective sets the scale back to 1.
    runtime().time().setTimeScale(kMissionTimeScale);
    setActive(missionSelection, true);
    setActive(LoadingScreen, false);
}

// Safe to call with no camera rig or follow component, as the delayed call from onCreate is made
// whether or not they exist.
void GameplayController::Disable_SmoothFollow() {
    if (auto* rig = MainCam.get())
        if (auto* look = rig->getComponentInChildren<CamSmoothFollow>(true)) look->setEnabled(false);
}

void GameplayController::DestinationSelected_OkClick() {
    setActive(BlackOut, true);
    setActive(missionSelection, false);
    // Picks the live parking area while the world is still all but frozen, so the right one is in
    // place when time runs again.
    EnableOrDisableParkingComponents();
    // Undoes the scale set by DisplayObjective; without this the world would stay nearly still
    // after the mission screen has closed.
    runtime().time().setTimeScale(1.0);
    if (auto* countdown = timer.get()) {
        // The countdown gets the selected level's own time; with no valid level it is not started.
        if (LevelInfo* level = selectedLevelInfo()) countdown->StartTimer(level->time);
    } else {
        kb::logError("GameplayController: no countdown set");
    }
}

void GameplayController::Ok_Objective() {
    runtime().time().setTimeScale(1.0);
    setActive(ObjectiveController, false);
}

// Stations ---------------------------------------------------------------------------

void GameplayController::DoorOpen() {
    LevelInfo* level = selectedLevelInfo();
    if (!level) return;
    // Despite its name, a true flag selects the pickup stage here and false the drop-off.
    // EnableOrDisableParkingComponents reads it the same way, so the door and the parking area
    // belong to the same stage.
    if (level->isPassengerPicked) {
        if (auto* pick = level->passengersPickController.get()) pick->DoorOpen();
        else kb::logError("GameplayController: the level has no pickup handler");
    } else {
        if (auto* drop = level->passengersDropController.get()) drop->DoorOpen();
        else kb::logError("GameplayController: the level has no drop-off handler");
    }
}

void GameplayController::DoorClose() {
    auto* bus = currentVehicle.get();
    if (!bus) return;
    // The seats are part of the created bus, not of the level, so they are searched for under
    // currentVehicle whichever stage is running.
    if (auto* seats = bus->getComponentInChildren<PassengersSitPositions>(true)) seats->DoorClose();
}

void GameplayController::EnableOrDisableParkingComponents() {
    LevelInfo* level = selectedLevelInfo();
    if (!level) return;
    // The flag is read only at the time of the call. Code that changes isPassengerPicked has to
    // call this again, or the parking area of the earlier stage stays live.
    const bool pickup = level->isPassengerPicked;
    if (auto* pick = level->passengersPickController.get()) setActive(pick->ParkingController_Pick, pickup);
    if (auto* drop = level->passengersDropController.get()) setActive(drop->ParkingController_Drop, !pickup);
}

// The door button is the inverse of the driving view: false hides the canvas and the main camera
// and offers the door, true does the opposite.
void GameplayController::EnableOrDisableControls(bool value) {
    setActive(GameplayCanvas, value);
    setActive(MainCam, value);
    setActive(DoorOpenButton, !value);
}

// Switches the same driving view as EnableOrDisableControls but leaves the door button as it was.
void GameplayController::EnableOrDisablePetrolControls(bool value) {
    setActive(GameplayCanvas, value);
    setActive(MainCam, value);
}

// Has the same effect as EnableOrDisableControls(true), in a form that takes no argument.
void GameplayController::Passengers_Boarded() {
    setActive(GameplayCanvas, true);
    setActive(MainCam, true);
    setActive(DoorOpenButton, false);
}

void GameplayController::GoBackToOriginalTransform() {
    // Only writes the pose back, so VehicleOriginalPos and VehicleOriginalRot must have been
    // filled in beforehand.
    if (auto* bus = currentVehicle.get()) bus->transform().setPositionAndRotation(VehicleOriginalPos, VehicleOriginalRot);
}

// Cockpit ------------------------------------------------------------------------------

void GameplayController::ChangeCamera() {
    // Does not switch the camera itself: it reads the mode the camera is in and fits the mirror
    // and dashboards to it, so it has to run after the mode has changed. Mode 0, also assumed when
    // no camera is found, counts as the outside view; 1 and above count as the cockpit.
    int mode = 0;
    if (auto* rig = MainCam.get())
        if (auto* camera = rig->getComponentInChildren<kb::DrivingCamera>(true)) mode = camera->cameraMode();
    const bool cockpit = mode >= 1;
    if (auto* bus = currentVehicle.get()) {
        if (auto* inner = bus->getComponentInChildren<InnerCamera>(true)) {
            setActive(inner->RearMirror, cockpit);
            setActive(inner->ObjToDeactivate, !cockpit);
        }
    }
    setActive(InnerDashboard, cockpit);
    setActive(Dashboard, !cockpit);
}

void GameplayController::wiperOnOff() {
    auto* bus = currentVehicle.get();
    kb::GameObject* viper = bus ? wiperRoot(*bus) : nullptr;
    if (!viper) {
        kb::logError("GameplayController: the bus has no \"Viper\" child");
        return;
    }
    const auto wipers = viper->getComponentsInChildren<kb::Animator>(true);
    // Serves as a two-state switch: 0 means the wipers rest, 1 means they run.
    if (count == 0) {
        for (auto* wiper : wipers) wiper->setEnabled(true);
        count = 1;
    } else {
        // Back to rest on the glass: the identity rotation in the bus's own frame
        // (the world's identity would turn the blades off the glass of any bus
        // that is not heading along the world's z axis).
        for (auto* wiper : wipers) {
            // The animator goes off before the rest rotation is set, so that it does not go on
            // driving the blade away from it.
            wiper->setEnabled(false);
            wiper->transform().setLocalRotation(kb::Quat(1, 0, 0, 0));
        }
        count = 0;
    }
}

// End of the level ------------------------------------------------------------------------

void GameplayController::LevelComplete() {
    // Time ran out (or the bus hit the verge) first: the slowed world behind the
    // fail screen can still finish the drop-off, but a failed level pays nothing.
    auto* screens = gpScreensHandler ? gpScreensHandler.get() : GameplayScreensHandler::Instance.get();
    // If neither lookup yields a screens handler, the level counts as not failed and the payout
    // goes ahead.
    if (screens && screens->levelFailed()) {
        kb::logInfo("GameplayController: the level has failed; no reward for a late completion");
        return;
    }
    // A second call (a second door press during drop-off) must not pay twice.
    if (rewardPaid_) {
        kb::logInfo("GameplayController: level already completed; reward not paid again");
        return;
    }
    // Set before anything is stored, so a further call returns at the check above without touching
    // coins or stars.
    rewardPaid_ = true;

    auto& store = runtime().store();
    int index = store.getInt(keys::SelectedLevel);
    // A stored index that fits no level gives way to the one being played: with 5 levels and a
    // stored 7, onCreate has set SelectedLevel to 0, so level 0's reward is paid. If that does not
    // fit either, the reward is 0.
    if (index < 0 || index >= static_cast<int>(Levels.size())) index = SelectedLevel;
    const int reward = index >= 0 && index < static_cast<int>(Levels.size()) ? Levels[index].CashReward : 0;
    if (auto* text = CashReward.get()) text->text = std::to_string(reward);
    // The sum stops at the integer limit, so a very large balance cannot wrap round to a negative
    // one.
    store.setInt(keys::TotalCoins, kb::saturatingAdd(store.getInt(keys::TotalCoins), reward));

    const int stars = runtime().random().range(0, 3);
    // Lights stars from the front of the list; the size check covers a scene with fewer star
    // objects than were drawn.
    for (int i = 0; i < stars && i < static_cast<int>(LevelCompleteStars.size()); ++i)
        setActive(LevelCompleteStars[i], true);
    // The level selection shows the best stars earned on each completed level.
    const std::string best = keys::LevelStars(index);
    // The key test lets a first result of 0 stars be stored, which tells a completed level from
    // one never finished. With 1 stored, a result of 0 leaves it and 2 replaces it.
    if (!store.hasKey(best) || stars > store.getInt(best)) store.setInt(best, stars);

    // Comes last, so the coins and stars are already stored when the completion is announced.
    GameplayScreensHandler::LevelDidCompleted();
}

void GameplayController::TimesUp() { LevelFailedBecause("Time's up"); }

void GameplayController::LevelFailed() { GameplayScreensHandler::LevelDidFailed(); }

void GameplayController::LevelFailedBecause(const std::string& reason) {
    // The first reason stays: if another failure was recorded before the countdown ended, "Time's
    // up" does not replace it. LevelFailed is still called each time.
    if (failReason.empty()) failReason = reason;
    LevelFailed();
}

// Buttons --------------------------------------------------------------------------------

void GameplayController::playClick() {
    auto* holder = sounds.get();
    // A missing holder or source only makes the press silent; the button's action goes on.
    auto* source = holder ? holder->ButtonAudioSource.get() : nullptr;
    if (source) source->play();
}

void GameplayController::PauseButtonPressed() {
    playClick();
    // Like the four button methods after it, this plays the click first and then passes the press
    // on, so without a screens handler the click is all that happens.
    if (auto* screens = gpScreensHandler.get()) screens->PauseButtonPressed();
}

void GameplayController::ResumeButtonPressed() {
    playClick();
    if (auto* screens = gpScreensHandler.get()) screens->ResumeButtonPressed();
}

void GameplayController::RestartButtonPressed() {
    playClick();
    if (auto* screens = gpScreensHandler.get()) screens->RestartButtonPressed();
}

void GameplayController::HomeButtonPressed() {
    playClick();
    if (auto* screens = gpScreensHandler.get()) screens->HomeButtonPressed();
}

void GameplayController::NextButtonPressed() {
    playClick();
    // The handler's method has a different name here, unlike the other forwarded buttons.
    if (auto* screens = gpScreensHandler.get()) screens->NextLevelButtonPressed();
}

void GameplayController::MapButtonPressed() {
    // Acts on the minimap directly, with neither a click sound nor the screens handler involved.
    if (auto* map = MiniMap.get()) map->toggle();
}

void GameplayController::ResetButtonPressed() {
    auto* bus = currentVehicle.get();
    if (!bus) return;
    // Leaves the reset to the vehicle itself, where GoBackToOriginalTransform writes a stored pose
    // to the transform.
    if (auto* vehicle = bus->getComponent<kb::VehicleController>()) vehicle->reset();
}

}  // namespace kerbside
