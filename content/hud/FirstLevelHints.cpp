#include "content/hud/FirstLevelHints.h"

#include "app/PreferenceKeys.h"
#include "content/hud/DoorButtonLook.h"
#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "level/LevelInfo.h"
#include "platform/store/PreferenceStore.h"
#include "platform/vehicle/VehicleController.h"
#include "stations/ParkingController.h"
#include "stations/PerfectParking.h"

namespace content {

namespace {

void show(const kb::Handle<kb::GameObject>& hint, bool on) {
    if (hint && hint->activeSelf() != on) hint->setActive(on);
}

}  // namespace

void FirstLevelHints::onStart() {
    firstLevel_ = runtime().store().getInt(kerbside::keys::SelectedLevel) == 0;
    show(CornersHint, false);
    show(DoorHint, false);
    show(DriveHint, false);
}

bool FirstLevelHints::dialogUp() const {
    // The mission dialog, the overlays and the exit dialog all slow the game;
    // the listed dialogs cover the ones that leave it running (the pump's offer).
    if (runtime().time().timeScale() < 1.0) return true;
    for (const auto& d : Dialogs)
        if (d && d->activeInHierarchy()) return true;
    return false;
}

bool FirstLevelHints::nearArmedStop() const {
    const kerbside::GameplayController* gc = gpController.get();
    const kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    if (!bus) return false;
    const kb::Vec3 at = bus->transform().position();
    for (kerbside::ParkingController* bay : runtime().componentsOfType<kerbside::ParkingController>())
        if (bay->isActiveAndEnabled() && glm::length(bay->transform().position() - at) < CornersHintRange) return true;
    return false;
}

bool FirstLevelHints::toTheDropStop() const {
    kerbside::GameplayController* gc = gpController.get();
    const kerbside::LevelInfo* level = gc ? gc->selectedLevelInfo() : nullptr;
    return level && level->isPassengerDropped;  // set once the last passenger is aboard
}

float FirstLevelHints::busSpeedKmh() const {
    const kerbside::GameplayController* gc = gpController.get();
    const kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    const auto* drive = bus ? bus->getComponent<kb::VehicleController>() : nullptr;
    return drive ? drive->currentSpeedKmh() : 0.f;
}

int FirstLevelHints::touchedCorners() const {
    int touched = 0;
    for (kerbside::PerfectParking* m : runtime().componentsOfType<kerbside::PerfectParking>())
        if (m->enabled() && m->contacts() > 0) ++touched;
    return touched;
}

void FirstLevelHints::onLateUpdate() {
    if (!firstLevel_) {
        show(CornersHint, false);
        show(DoorHint, false);
        show(DriveHint, false);
        return;
    }
    const bool blocked = dialogUp();
    if (blocked) show(HandIcon, false);

    // Corners: from the approach until the bus is first parked, while no
    // corner is touched: with some the corner guide names the open ones, with
    // all four the parking panel and the hand take its place; it comes back if
    // the bus rolls off them all before it is parked.
    const bool parked = gpController && gpController->DoorOpenButton && gpController->DoorOpenButton->activeInHierarchy();
    if (cornersShown_ && parked) cornersDone_ = true;
    // Once a corner is touched the corner guide takes the row and says which are open.
    const bool cornersMoment = !cornersDone_ && !parked && nearArmedStop() && touchedCorners() == 0;
    const bool cornersOn = cornersMoment && !blocked;
    cornersShown_ = cornersShown_ || cornersOn;
    show(CornersHint, cornersOn);

    // Doors: while the door button waits for its first press.
    const bool pressed = DoorButton && DoorButton->pressed();
    if (doorShown_ && (pressed || !parked)) doorDone_ = true;
    const bool doorOn = !doorDone_ && parked && !pressed && !blocked;
    doorShown_ = doorShown_ || doorOn;
    show(DoorHint, doorOn);

    // Drive on: once everyone is aboard, until the bus is on its way to the
    // drop stop (and never while the corner hint has the place).
    const bool toDrop = toTheDropStop();
    if (toDrop && busSpeedKmh() >= DriveHintDoneKmh) driveDone_ = true;
    const bool driveOn = !driveDone_ && toDrop && !parked && !cornersOn && !blocked;
    driveShown_ = driveShown_ || driveOn;
    show(DriveHint, driveOn);
}

}  // namespace content
