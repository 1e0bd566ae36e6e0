/*
 * Works out from the stored keys whether one priced item is owned and switches its marker, buttons
 * and price label to match. Unlock() recomputes the state from the store on each call and keeps
 * nothing from before. Purchase() therefore writes the ownership key first and lets Unlock()
 * refresh the screen.
 */
#include "garage/VehicleLockController.h"

#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

namespace {
void showLockPart(const kb::Handle<kb::GameObject>& go, bool visible) {
    if (auto* g = go.get()) g->setActive(visible);
}
}  // namespace

const kb::OperationTable& VehicleLockController::operations() const {
    static const auto table = kb::OperationTable::of<VehicleLockController>({
        {"Unlock", &VehicleLockController::Unlock},
        {"Purchase", &VehicleLockController::Purchase},
    });
    return table;
}

void VehicleLockController::onCreate() { Unlock(); }

bool VehicleLockController::ownedInStore(const kb::PreferenceStore& store, std::string_view prefix, int id, int price,
                                         bool guardsBus, int busCount) {
    if (price <= 0) return true;
    if (store.getInt(keys::PurchaseLock(store.getInt(keys::SelectedVehicle), prefix, id)) == 1) return true;
    if (!guardsBus) return false;
    // With three buses, bus 2 bought while bus 0 was selected has its key under 0, so v = 0 finds
    // it.
    for (int v = 0; v < busCount; ++v)
        if (store.getInt(keys::PurchaseLock(v, prefix, id)) == 1) return true;
    return false;
}

void VehicleLockController::Unlock() {
    islocked = !ownedInStore(runtime().store(), prefix, id, price, guardsBus, busCount);
    // islocked is already up to date here, so code that reads it works for a lock with no marker.
    if (!LockIcon.get()) return;
    showLockPart(LockIcon, islocked);
    showLockPart(BuyButton, islocked);
    showLockPart(SelectButton, !islocked);
    if (islocked)
        if (auto* t = PriceText.get()) t->text = "Buy: " + std::to_string(price);
}

void VehicleLockController::Purchase() {
    auto& store = runtime().store();
    // The subtraction has no check of its own: 500 coins at a price of 300 stores 200.
    totalCoins = store.getInt(keys::TotalCoins) - price;
    store.setInt(keys::TotalCoins, totalCoins);
    store.setInt(keys::PurchaseLock(store.getInt(keys::SelectedVehicle), prefix, id), 1);
    kb::logInfo("Vehicle Lock Controller ... " + prefix + std::to_string(id));
    islocked = false;
    Unlock();
}

}  // namespace kerbside
