/*
 * Fits copies of the stored tyre model to the wheel objects and hides the stock meshes. Both
 * onStart and Add_Wheels read the stored index, validate it with checkSelectedIndex, and then let
 * DisplayWheels make the copies. InstantiatedWheels ties the steps together: it tells the hiding
 * code which objects to leave visible and Add_Wheels which ones to destroy.
 */
#include "garage/PlayerVehicleWheels.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "garage/StockWheelMeshes.h"
#include "garage/TyreFitting.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& PlayerVehicleWheels::operations() const {
    using P = PlayerVehicleWheels;
    static const auto table = kb::OperationTable::of<P>({
        {"DisplayWheels", &P::DisplayWheels},
        {"SetActiveWheelRenderer", &P::SetActiveWheelRenderer},
        {"Add_Wheels", &P::Add_Wheels},
    });
    return table;
}

void PlayerVehicleWheels::onStart() {
    // The controller has to be found first, because checkSelectedIndex counts its tyre models.
    if (auto* gp = GameplayController::inScene(runtime())) gpController = *gp;
    auto& store = runtime().store();
    SelectedIndex = store.getInt(keys::WheelNum(store.getInt(keys::SelectedVehicle)));
    // A bus with nothing to fit keeps its stock wheels rather than showing none.
    if (!checkSelectedIndex()) return;
    SetActiveWheelRenderer(false);
    DisplayWheels();
}

// With three models, a stored 5 logs an error and becomes 0, and the result is true. With no
// models or no controller the result is false and the index stays as it was. The stored preference
// is not rewritten.
bool PlayerVehicleWheels::checkSelectedIndex() {
    const GameplayController* gp = gpController.get();
    const size_t count = gp ? gp->Tyres.size() : 0;
    if (SelectedIndex >= 0 && static_cast<size_t>(SelectedIndex) < count) return true;
    kb::logError("PlayerVehicleWheels: stored tyre " + std::to_string(SelectedIndex) + " is not one of the level's " +
                 std::to_string(count) + " tyre models" + (count ? "; fitting tyre 0" : "; the stock wheels stay"));
    if (count == 0) return false;
    SelectedIndex = 0;
    return true;
}

kb::GameObject* PlayerVehicleWheels::AddTyre(int wheelIndex, kb::GameObject* obj) {
    const GameplayController* gp = gpController.get();
    if (!gp || wheelIndex < 0 || wheelIndex >= static_cast<int>(gp->Tyres.size())) return nullptr;
    return addTyreCopy(runtime(), gp->Tyres[static_cast<size_t>(wheelIndex)], obj);
}

void PlayerVehicleWheels::DisplayWheels() {
    const std::vector<kb::GameObject*> places = wheelsInFittingOrder(*this);
    // One slot per place keeps slot i matched to wheel i even when no copy is made. Assigning only
    // drops the old handles, so Add_Wheels destroys the earlier copies beforehand.
    InstantiatedWheels.assign(places.size(), {});
    for (size_t i = 0; i < places.size(); ++i)
        if (kb::GameObject* copy = AddTyre(SelectedIndex, places[i])) InstantiatedWheels[i] = *copy;
    turnRightHandTyres(InstantiatedWheels);
    // This must come after the copies are recorded in InstantiatedWheels; otherwise their
    // renderers would be taken for stock meshes and disabled too.
    SetActiveWheelRenderer(false);
}

void PlayerVehicleWheels::SetActiveWheelRenderer(bool flag) { setStockMeshesOf(*this, flag, InstantiatedWheels); }

void PlayerVehicleWheels::Add_Wheels() {
    // One set on the bus: a second fitting replaces the first instead of stacking on it.
    for (auto& copy : InstantiatedWheels)
        if (auto* go = copy.get()) runtime().destroy(*go);
    InstantiatedWheels.clear();
    auto& store = runtime().store();
    // Read again, since the stored tyre may have changed after onStart.
    SelectedIndex = store.getInt(keys::WheelNum(store.getInt(keys::SelectedVehicle)));
    if (!checkSelectedIndex()) return;
    SetActiveWheelRenderer(false);
    DisplayWheels();
}

}  // namespace kerbside
