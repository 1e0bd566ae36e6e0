/*
 * Paints the bus on show and stores the chosen colour. SetColor() remembers the tapped index,
 * moves the highlight, refreshes that lock and paints; Select() and Buy() then act on the
 * remembered index. Two bus indexes are involved: painting uses the garage's SelectedVehicle,
 * while the colour keys use the stored selection, which the garage updates when it shows an
 * unlocked bus.
 */
#include "garage/VehiclesColorController.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "garage/VehicleLockController.h"
#include "garage/VehiclesController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& VehiclesColorController::operations() const {
    using C = VehiclesColorController;
    static const auto table = kb::OperationTable::of<C>({
        {"SetColor", &C::SetColor},
        {"Select", &C::Select},
        {"Buy", &C::Buy},
        {"Back", &C::Back},
    });
    return table;
}

// The garage is looked up at creation so that the handle is set by the time onStart() paints.
void VehiclesColorController::onCreate() {
    if (auto* v = runtime().findObjectOfType<VehiclesController>()) vehicleController = *v;
}

void VehiclesColorController::onStart() {
    auto& store = runtime().store();
    DefaultColor = store.getInt(keys::Color(store.getInt(keys::SelectedVehicle)));
    // SetColor() paints the garage's SelectedVehicle, so the garage controller must have read its
    // index from the store before this runs.
    SetColor(DefaultColor);
}

void VehiclesColorController::paintBus(int bus, int index) {
    if (bus < 0 || bus >= static_cast<int>(vehicleMaterials.size())) return;
    // A bad bus index is dropped, but a bad colour falls back: with 8 colours, index 9 paints
    // colour 0. An empty colour list paints nothing.
    if (index < 0 || index >= static_cast<int>(VehicleColors.size())) {
        kb::logError("VehiclesColorController: no colour " + std::to_string(index) + "; painting colour 0");
        index = 0;
        if (VehicleColors.empty()) return;
    }
    for (auto& m : vehicleMaterials[static_cast<size_t>(bus)].bodyMaterials)
        if (m) m->color = VehicleColors[static_cast<size_t>(index)];
}

void VehiclesColorController::SetColor(int index) {
    SelectedColor = index;
    // Every highlight is cleared first, so an index without a button leaves none lit.
    for (auto& b : colorButtons)
        if (auto* go = b.get())
            if (auto* lock = go->getComponent<VehicleLockController>())
                if (auto* h = lock->hover.get()) h->setActive(false);
    if (index >= 0 && index < static_cast<int>(colorButtons.size()))
        if (auto* go = colorButtons[static_cast<size_t>(index)].get())
            if (auto* lock = go->getComponent<VehicleLockController>()) {
                if (auto* h = lock->hover.get()) h->setActive(true);
                lock->Unlock();
            }
    if (auto* v = vehicleController.get()) paintBus(v->SelectedVehicle, index);
}

void VehiclesColorController::Select() {
    auto& store = runtime().store();
    store.setInt(keys::Color(store.getInt(keys::SelectedVehicle)), SelectedColor);
    if (auto* v = vehicleController.get()) v->CloseMenu(2);
}

void VehiclesColorController::Buy() {
    if (SelectedColor < 0 || SelectedColor >= static_cast<int>(colorButtons.size())) return;
    kb::GameObject* button = colorButtons[static_cast<size_t>(SelectedColor)].get();
    auto* lock = button ? button->getComponent<VehicleLockController>() : nullptr;
    if (!lock) return;
    // The comparison has to come before Purchase(), which subtracts the price unchecked.
    if (runtime().store().getInt(keys::TotalCoins) < lock->price) {
        if (auto* v = vehicleController.get())
            if (auto* d = v->NotEnoughCoinsDialog.get()) d->setActive(true);
        return;
    }
    lock->Purchase();
}

void VehiclesColorController::Back() {
    auto& store = runtime().store();
    // Read again because Select() may have stored another colour since onStart().
    DefaultColor = store.getInt(keys::Color(store.getInt(keys::SelectedVehicle)));
    auto* v = vehicleController.get();
    if (v) paintBus(v->SelectedVehicle, DefaultColor);
    if (v) {
        v->CloseMenu(2);
        v->CloseMenu(4);
    }
}

}  // namespace kerbside
