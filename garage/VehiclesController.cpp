/*
 * Steps through the garage's buses, shows one at a time and handles buying it and opening its
 * customisation panels. Each handler that moves SelectedVehicle then calls ShowVehicles(), which
 * updates the lock view, the sliders and the camera target. SelectedVehicle is the bus on screen;
 * the stored selection follows it when that bus is unlocked, and the pattern and paint panels
 * build their keys from the stored one. OpenMenu() and CloseMenu() switch between the car menu and
 * a panel, and between the main and interior cameras.
 */
#include "garage/VehiclesController.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "app/SoundController.h"
#include "garage/RG_RotateAround.h"
#include "garage/VehicleLockController.h"
#include "garage/VehicleSpecifications.h"
#include "garage/VehiclesColorController.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

namespace {
void showGaragePart(const kb::Handle<kb::GameObject>& go, bool visible) {
    if (auto* g = go.get()) g->setActive(visible);
}
}  // namespace

const kb::OperationTable& VehiclesController::operations() const {
    using V = VehiclesController;
    static const auto table = kb::OperationTable::of<V>({
        {"NextVehicle", &V::NextVehicle},
        {"PreviousVehicle", &V::PreviousVehicle},
        {"ShowVehicles", &V::ShowVehicles},
        {"VehicleSpecifications", &V::VehicleSpecifications},
        {"VehiclesLockController", &V::VehiclesLockController},
        {"SelectOrBuy", &V::SelectOrBuy},
        {"PurchaseVehicle", &V::PurchaseVehicle},
        {"Ok_NotEnoughCoins", &V::Ok_NotEnoughCoins},
        {"BackToVehicleSelection", &V::BackToVehicleSelection},
        {"OpenMenu", &V::OpenMenu},
        {"CloseMenu", &V::CloseMenu},
    });
    return table;
}

// Both lookups happen at creation because onStart() calls ShowVehicles(), which already needs Cam.
void VehiclesController::onCreate() {
    if (auto* paint = runtime().findObjectOfType<VehiclesColorController>()) ColorController = *paint;
    if (auto* cam = runtime().findObjectOfType<RG_RotateAround>()) Cam = *cam;
}

void VehiclesController::onStart() {
    auto& store = runtime().store();
    SelectedVehicle = store.getInt(keys::SelectedVehicle);
    // With 5 buses, a stored 7 shows bus 0. With no buses the stored number stays, and shownBus()
    // answers null for it.
    if (!Vehicles.empty() && (SelectedVehicle < 0 || SelectedVehicle >= static_cast<int>(Vehicles.size()))) {
        kb::logError("VehiclesController: stored bus " + std::to_string(SelectedVehicle) + " is not in the garage (" +
                     std::to_string(Vehicles.size()) + " buses); showing bus 0");
        SelectedVehicle = 0;
    }
    ShowVehicles();
    TotalCoins = store.getInt(keys::TotalCoins);
}

void VehiclesController::click() {
    if (auto* s = sounds.get())
        if (auto* source = s->ButtonAudioSource.get()) source->play();
}

kb::GameObject* VehiclesController::shownBus() const {
    if (SelectedVehicle < 0 || SelectedVehicle >= static_cast<int>(Vehicles.size())) return nullptr;
    return Vehicles[static_cast<size_t>(SelectedVehicle)].get();
}

void VehiclesController::ShowVehicles() {
    for (size_t i = 0; i < Vehicles.size(); ++i) {
        kb::GameObject* bus = Vehicles[i].get();
        if (!bus) continue;
        if (static_cast<int>(i) == SelectedVehicle) {
            VehiclesLockController(static_cast<int>(i));
            bus->setActive(true);
            VehicleSpecifications(static_cast<int>(i));
            if (auto* cam = Cam.get()) cam->target = *bus;
        } else {
            bus->setActive(false);
        }
    }
}

void VehiclesController::VehicleSpecifications(int i) {
    if (i < 0 || i >= static_cast<int>(Vehicles.size()) || !Vehicles[static_cast<size_t>(i)].get()) return;
    // The namespace is needed: inside this class the plain name finds the member function
    // VehicleSpecifications, not the component type.
    auto* spec = Vehicles[static_cast<size_t>(i)]->getComponent<kerbside::VehicleSpecifications>();
    if (!spec) return;
    if (auto* s = SpeedPower.get()) s->setValue(spec->speedPower);
    if (auto* s = BrakesPower.get()) s->setValue(spec->BrakesPower);
    if (auto* s = HandlingPower.get()) s->setValue(spec->HandlingPower);
}

void VehiclesController::VehiclesLockController(int i) {
    if (i < 0 || i >= static_cast<int>(Vehicles.size()) || !Vehicles[static_cast<size_t>(i)].get()) return;
    auto* lock = Vehicles[static_cast<size_t>(i)]->getComponent<VehicleLockController>();
    if (!lock) return;
    // Uses the state the lock last computed and does not call Unlock(), so the lock must be
    // refreshed before this is called.
    if (lock->islocked) {
        showGaragePart(LockIcon, true);
        showGaragePart(PurchaseButton, true);
        showGaragePart(SelectButton, false);
        if (auto* t = VehiclePrice.get()) t->text = "Buy: " + std::to_string(lock->price);
        showGaragePart(VehiclePersonalizeMenu, false);
    } else {
        showGaragePart(LockIcon, false);
        showGaragePart(PurchaseButton, false);
        showGaragePart(SelectButton, true);
        if (auto* t = VehiclePrice.get()) t->text = "Select";
        // Browsing to an owned bus is enough to make it the stored one, while a locked bus leaves
        // the store alone: with bus 1 stored, stepping to a locked bus 2 keeps 1. Both callers
        // here pass SelectedVehicle as i, so the index written is that of the bus checked.
        runtime().store().setInt(keys::SelectedVehicle, SelectedVehicle);
        showGaragePart(VehiclePersonalizeMenu, true);
    }
}

void VehiclesController::NextVehicle() {
    showGaragePart(PrevBtn, true);
    click();
    // The button goes away on a tap at the last bus, not on arrival. With 4 buses, the tap from 2
    // to 3 leaves it visible and the next tap hides it. The size is cast before subtracting, so an
    // empty list gives -1 and does not wrap.
    if (SelectedVehicle < static_cast<int>(Vehicles.size()) - 1)
        ++SelectedVehicle;
    else
        showGaragePart(NextBtn, false);
    ShowVehicles();
}

void VehiclesController::PreviousVehicle() {
    // Stepping back brings the next button back, since NextVehicle() may have hidden it at the end
    // of the list.
    showGaragePart(NextBtn, true);
    click();
    if (SelectedVehicle < 1)
        showGaragePart(PrevBtn, false);
    else
        --SelectedVehicle;
    ShowVehicles();
}

void VehiclesController::SelectOrBuy() {
    click();
    kb::GameObject* bus = shownBus();
    auto* lock = bus ? bus->getComponent<VehicleLockController>() : nullptr;
    // A bus without a lock component counts as available and goes on to selection.
    if (lock && lock->islocked) {
        PurchaseVehicle();
        return;
    }
    kb::logInfo("SELECT OR BUY");
    showGaragePart(BlackOut, true);
    // ShowVehicles() has usually stored this already, but not for a bus without a lock, where
    // VehiclesLockController() returns before its write.
    runtime().store().setInt(keys::SelectedVehicle, SelectedVehicle);
    // The menu handler is looked up on the sound controller's object, so without that handle the
    // level selection does not open.
    if (auto* s = sounds.get())
        if (auto* menu = s->gameObject().getComponent<MainMenuSceneHandler>()) showGaragePart(menu->LevelSelection, true);
}

void VehiclesController::PurchaseVehicle() {
    auto& store = runtime().store();
    // Taken from the store because the TotalCoins member is filled in onStart() and not updated by
    // purchases here.
    const int coins = store.getInt(keys::TotalCoins);
    kb::GameObject* bus = shownBus();
    auto* lock = bus ? bus->getComponent<VehicleLockController>() : nullptr;
    if (!lock) return;
    showGaragePart(BlackOut, true);
    if (coins < lock->price) {
        showGaragePart(NotEnoughCoinsDialog, true);
        return;
    }
    // The order matters. Purchase() writes the key under the bus stored so far and clears
    // islocked; the next call reads that flag, swaps the buttons and stores this bus as the
    // selection. Buying bus 2 with bus 0 stored leaves the key under 0 and the selection at 2.
    lock->Purchase();
    VehiclesLockController(SelectedVehicle);
}

void VehiclesController::Ok_NotEnoughCoins() {
    click();
    showGaragePart(NotEnoughCoinsDialog, false);
}

void VehiclesController::BackToVehicleSelection() {
    click();
    showGaragePart(BlackOut, true);
    showGaragePart(CarMenu, true);
    showGaragePart(VehiclePersonalizeMenu, false);
}

void VehiclesController::OpenMenu(int i) {
    if (i < 0 || i >= static_cast<int>(Menus.size())) {
        kb::logError("VehiclesController: no customisation panel " + std::to_string(i));
        return;
    }
    showGaragePart(CarMenu, false);
    showGaragePart(Menus[static_cast<size_t>(i)], true);
    kb::GameObject* bus = shownBus();
    auto* spec = bus ? bus->getComponent<kerbside::VehicleSpecifications>() : nullptr;
    kb::GameObject* inner = spec ? spec->InnerCamera.get() : nullptr;
    // Panel 3 is the seat panel, the one that SelectSeat() and BackFromSeatTextures() close.
    if (i == 3) {
        // A bus without an interior camera keeps the main view rather than going black.
        if (inner) {
            inner->setActive(true);
            showGaragePart(MainCam, false);
        }
    } else {
        // Opening another panel straight after the seat panel, without CloseMenu() between them,
        // must also end the interior view.
        if (inner) inner->setActive(false);
        showGaragePart(MainCam, true);
    }
}

void VehiclesController::CloseMenu(int i) {
    showGaragePart(CarMenu, true);
    // An index outside the list hides no panel, yet the car menu and main view still return.
    // Repeated calls set the same states again, which lets the paint panel's Back() close two
    // panels in a row.
    if (i >= 0 && i < static_cast<int>(Menus.size())) showGaragePart(Menus[static_cast<size_t>(i)], false);
    kb::GameObject* bus = shownBus();
    auto* spec = bus ? bus->getComponent<kerbside::VehicleSpecifications>() : nullptr;
    if (spec)
        if (auto* inner = spec->InnerCamera.get()) inner->setActive(false);
    showGaragePart(MainCam, true);
}

}  // namespace kerbside
