/*
 * Fits copies of one tyre model to the bus shown in the garage, as a preview until Select stores
 * the choice. A tapped button, the start and the way back all pass through
 * WheelSelectionButtonPressed, which sets SelectedIndex before DisplayWheels reads it.
 * DisplayWheels takes the bus from the garage controller, swaps the copies and then has the stock
 * wheels switched off. onLateUpdate runs the same fitting for a bus that lost its copies.
 */
#include "garage/WheelSelectionManager.h"

#include "app/PreferenceKeys.h"
#include "garage/StockWheelMeshes.h"
#include "garage/TyreFitting.h"
#include "garage/VehicleLockController.h"
#include "garage/VehicleWheelsController.h"
#include "garage/VehiclesController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

namespace {

VehicleLockController* lockOf(const kb::Handle<kb::GameObject>& button) {
    kb::GameObject* go = button.get();
    return go ? go->getComponent<VehicleLockController>() : nullptr;
}

}  // namespace

const kb::OperationTable& WheelSelectionManager::operations() const {
    using W = WheelSelectionManager;
    static const auto table = kb::OperationTable::of<W>({
        {"WheelSelectionButtonPressed", &W::WheelSelectionButtonPressed},
        {"Select", &W::Select},
        {"Buy", &W::Buy},
        {"BackFromWheelSelection", &W::BackFromWheelSelection},
        {"DisplayWheels", &W::DisplayWheels},
        {"SetActiveWheelRenderer", &W::SetActiveWheelRenderer},
        {"RemoveTyres", &W::RemoveTyres},
    });
    return table;
}

// A controller already wired in is kept; the search runs here because onStart needs the handle to
// find the bus's stored tyre.
void WheelSelectionManager::onCreate() {
    if (!selectedVehicle.get())
        if (auto* v = runtime().findObjectOfType<VehiclesController>()) selectedVehicle = *v;
}

void WheelSelectionManager::onStart() {
    const VehiclesController* v = selectedVehicle.get();
    SelectedIndex = storedTyre(v ? v->SelectedVehicle : 0);
    WheelSelectionButtonPressed(SelectedIndex);
}

void WheelSelectionManager::onLateUpdate() {
    // Browsing back onto a bus whose tyres went to another bus: its stored tyres again.
    const VehiclesController* v = selectedVehicle.get();
    // Tyres fitted on bus 0 and then on bus 1 make strippedBus_ 0; back on bus 0 the fitting below
    // sets it to 1, so this runs once per return, not each frame.
    if (!v || strippedBus_ < 0 || v->SelectedVehicle != strippedBus_) return;
    // DisplayWheels fits whatever SelectedIndex holds, so the stored tyre is lent to it and the
    // highlighted one put back for a later Select or Buy.
    const int highlighted = SelectedIndex;
    SelectedIndex = storedTyre(strippedBus_);
    DisplayWheels();
    SelectedIndex = highlighted;
}

int WheelSelectionManager::storedTyre(int bus) const {
    // With 5 tyres the valid values are 0 to 4; a stored 5 is logged and read as 0, and the store
    // keeps its value.
    const int stored = runtime().store().getInt(keys::WheelNum(bus));
    if (stored >= 0 && stored < static_cast<int>(Wheels.size())) return stored;
    kb::logError("WheelSelectionManager: bus " + std::to_string(bus) + " has stored tyre " + std::to_string(stored) +
                 ", not one of the " + std::to_string(Wheels.size()) + " tyres; fitting tyre 0");
    return 0;
}

kb::GameObject* WheelSelectionManager::AddTyre(int wheelIndex, kb::GameObject* obj) {
    if (wheelIndex < 0 || wheelIndex >= static_cast<int>(Wheels.size())) return nullptr;
    return addTyreCopy(runtime(), Wheels[static_cast<size_t>(wheelIndex)], obj);
}

void WheelSelectionManager::RemoveTyres() {
    for (auto& copy : InstantiatedWheels)
        if (auto* go = copy.get()) runtime().destroy(*go);
    InstantiatedWheels.clear();
}

void WheelSelectionManager::DisplayWheels() {
    // Both are read first: RemoveTyres empties the list, and VehicleIndex is overwritten below.
    const bool hadSet = !InstantiatedWheels.empty();
    const int previous = VehicleIndex;
    RemoveTyres();
    const VehiclesController* v = selectedVehicle.get();
    if (!v) return;
    VehicleIndex = v->SelectedVehicle;
    // With copies on bus 2 and bus 3 shown, strippedBus_ becomes 2. Another fitting on bus 3
    // leaves it at 2.
    if (hadSet && previous != VehicleIndex)
        strippedBus_ = previous;
    else if (strippedBus_ == VehicleIndex)
        strippedBus_ = -1;
    kb::GameObject* bus = v->shownBus();
    const auto* wheels = bus ? bus->getComponent<VehicleWheelsController>() : nullptr;
    if (!wheels) return;
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(Wheels.size())) {
        kb::logError("WheelSelectionManager: no tyre " + std::to_string(SelectedIndex) + " to fit");
        return;
    }
    const std::vector<kb::GameObject*> places = wheelsInFittingOrder(*wheels);
    // One slot per wheel place, so copy i belongs to place i; a slot stays empty where AddTyre
    // gives null.
    InstantiatedWheels.assign(places.size(), {});
    for (size_t i = 0; i < places.size(); ++i)
        if (kb::GameObject* copy = AddTyre(SelectedIndex, places[i])) InstantiatedWheels[i] = *copy;
    turnRightHandTyres(InstantiatedWheels);  // their rims look outward too
    SetActiveWheelRenderer(false);
}

// Works on VehicleIndex, the bus last fitted, not the one shown now, so DisplayWheels sets that
// index and the copies before calling it.
void WheelSelectionManager::SetActiveWheelRenderer(bool flag) {
    const VehiclesController* v = selectedVehicle.get();
    if (!v || VehicleIndex < 0 || VehicleIndex >= static_cast<int>(v->Vehicles.size())) return;
    kb::GameObject* bus = v->Vehicles[static_cast<size_t>(VehicleIndex)].get();
    if (const auto* wheels = bus ? bus->getComponent<VehicleWheelsController>() : nullptr)
        setStockMeshesOf(*wheels, flag, InstantiatedWheels);
}

void WheelSelectionManager::WheelSelectionButtonPressed(int index) {
    for (auto& b : WheelButtons)
        if (auto* lock = lockOf(b))
            if (auto* h = lock->hover.get()) h->setActive(false);
    SelectedIndex = index;
    DisplayWheels();
    // The buttons are a separate list from the tyres, so the index DisplayWheels checked against
    // Wheels needs its own check here.
    if (index < 0 || index >= static_cast<int>(WheelButtons.size())) return;
    if (auto* lock = lockOf(WheelButtons[static_cast<size_t>(index)])) {
        if (auto* h = lock->hover.get()) h->setActive(true);
        lock->Unlock();
    }
}

void WheelSelectionManager::Select() {
    VehiclesController* v = selectedVehicle.get();
    if (!v) return;
    runtime().store().setInt(keys::WheelNum(v->SelectedVehicle), SelectedIndex);
    v->CloseMenu(1);
}

void WheelSelectionManager::Buy() {
    TotalCoins = runtime().store().getInt(keys::TotalCoins);
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(WheelButtons.size())) return;
    VehicleLockController* lock = lockOf(WheelButtons[static_cast<size_t>(SelectedIndex)]);
    if (!lock) return;
    // An exact balance is enough: a price of 500 with 500 coins goes on to Purchase, while 499
    // opens the dialog.
    if (TotalCoins < lock->price) {
        if (auto* v = selectedVehicle.get())
            if (auto* d = v->NotEnoughCoinsDialog.get()) d->setActive(true);
        return;
    }
    lock->Purchase();
}

void WheelSelectionManager::BackFromWheelSelection() {
    VehiclesController* v = selectedVehicle.get();
    if (!v) return;
    // Refitting the stored tyre undoes a preview that wasn't selected, and moves SelectedIndex and
    // the hover mark back with it.
    WheelSelectionButtonPressed(storedTyre(v->SelectedVehicle));
    v->CloseMenu(1);
}

}  // namespace kerbside
