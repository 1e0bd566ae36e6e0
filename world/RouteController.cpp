/*
 * Loads a state's route data from the preference store and turns it into locked and unlocked
 * buttons. Refresh must run before the locking step, which relies on the state and route count it
 * leaves in the fields. The locking step can also be called by name through the operation table,
 * and then works with the fields as they stand.
 */
#include "world/RouteController.h"

#include <algorithm>
#include <string>

#include "app/PreferenceKeys.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& RouteController::operations() const {
    static const auto table = kb::OperationTable::of<RouteController>({{"LockUnlock", &RouteController::LockUnlock}});
    return table;
}

void RouteController::onStart() { Refresh(); }

void RouteController::Refresh() {
    auto& store = runtime().store();
    selectedState = store.getInt(keys::SelectedState);
    selectedRoute = store.getInt(keys::StateRoute(selectedState));
    TotalRoutes = store.getInt(keys::StateTotalRoutes(selectedState));
    // A missing or non-positive stored count falls back to the content list, and a state outside
    // that list has no routes.
    if (TotalRoutes <= 0)
        TotalRoutes = selectedState >= 0 && selectedState < static_cast<int>(RoutesPerState.size())
                          ? RoutesPerState[selectedState]
                          : 0;
    LockUnlock();
}

void RouteController::LockUnlock() {
    auto& store = runtime().store();
    const std::string key = keys::StateUnlockedRoutesCount(selectedState);
    int unlocked = store.getInt(key);
    // The first unlocked route is written back, so the store holds the count from then on.
    if (unlocked == 0) {
        store.setInt(key, 1);
        unlocked = 1;
    }
    const int buttons = static_cast<int>(route_Btns.size());
    if (TotalRoutes > buttons)
        kb::logError("RouteController: state " + std::to_string(selectedState) + " has " + std::to_string(TotalRoutes) +
                     " routes but " + std::to_string(buttons) + " route buttons");
    // Buttons beyond the route count are left as they are. With 5 routes, 4 buttons and 2
    // unlocked, the mismatch is logged, buttons 0 and 1 unlock, and 2 and 3 lock.
    for (int i = 0; i < std::min(TotalRoutes, buttons); ++i) {
        auto* object = route_Btns[i].get();
        auto* button = object ? object->getComponent<LevelSelectionButton>() : nullptr;
        if (!button) continue;
        if (i < unlocked)
            button->UnlockButton();
        else
            button->LockButton();
    }
}

}  // namespace kerbside
