/*
 * Drives the main menu's choice of region and route, and starts the chosen route. Opening the
 * panel restores the stored state, and selecting a state in turn selects its first card, so the
 * detail box follows each change of state. Cards are numbered in one run across the states, and
 * that number indexes both cardLevels and the detail box's tasks. Playing reads the card chosen
 * last, stores its level and then loads the gameplay scene.
 */
#include "content/scenes/StateSelectionMenu.h"

#include <algorithm>
#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "menus/LevelSelectionButton.h"
#include "world/MapSelection.h"
#include "world/RouteController.h"
#include "world/TaskDetails.h"
#include "world/TaskInfo.h"

namespace content {

const kb::OperationTable& StateSelectionMenu::operations() const {
    static const auto table = kb::OperationTable::of<StateSelectionMenu>({
        {"OpenStates", &StateSelectionMenu::OpenStates},
        {"CloseStates", &StateSelectionMenu::CloseStates},
        {"SelectState", &StateSelectionMenu::SelectState},
        {"SelectRoute", &StateSelectionMenu::SelectRoute},
        {"PlayRoute", &StateSelectionMenu::PlayRoute},
    });
    return table;
}

void StateSelectionMenu::OpenStates() {
    if (auto* panel = statesPanel.get()) panel->setActive(true);
    const int stored = runtime().store().getInt(kerbside::keys::SelectedState);
    // A stored index outside the current states falls back to state 0, so SelectState gets a bad
    // index here only when there are no states.
    SelectState(stored >= 0 && stored < static_cast<int>(stateLevels.size()) ? stored : 0);
}

void StateSelectionMenu::CloseStates() {
    if (auto* panel = statesPanel.get()) panel->setActive(false);
}

void StateSelectionMenu::SelectState(int state) {
    if (state < 0 || state >= static_cast<int>(stateLevels.size())) {
        kb::logError("Main menu: no state " + std::to_string(state));
        return;
    }
    runtime().store().setInt(kerbside::keys::SelectedState, state);
    if (auto* maps = mapSelection.get()) maps->SelectedMap(state);
    if (state < static_cast<int>(routeControllers.size()))
        if (auto* routes = routeControllers[state].get()) routes->Refresh();
    // The first route of the state is shown in the detail box.
    int first = 0;
    // Skips the cards of the earlier states: if states 0 and 1 have 3 and 2 routes, state 2 starts
    // at card 5.
    for (int s = 0; s < state; ++s) first += static_cast<int>(stateLevels[s].size());
    SelectRoute(first);
}

void StateSelectionMenu::SelectRoute(int card) {
    auto* details = taskDetails.get();
    // A rejected card leaves selectedCard as it was, so PlayRoute still refers to the earlier
    // choice.
    if (!details || card < 0 || card >= static_cast<int>(cardLevels.size())) return;
    selectedCard = card;
    details->_SelectedTask(card);
    // The box shows a card when it becomes active.
    details->gameObject().setActive(false);
    details->gameObject().setActive(true);
}

void StateSelectionMenu::PlayRoute() {
    auto* details = taskDetails.get();
    if (!details || selectedCard < 0 || selectedCard >= static_cast<int>(cardLevels.size()) ||
        selectedCard >= static_cast<int>(details->tasks.size()))
        return;
    auto* card = details->tasks[selectedCard].get();
    // A card without a lock component counts as unlocked.
    auto* lock = card ? card->gameObject().getComponent<kerbside::LevelSelectionButton>() : nullptr;
    if (lock && lock->isLocked) {
        kb::logWarning("Main menu: route " + std::to_string(selectedCard + 1) + " is locked");
        return;
    }
    // Stores the level itself, not the card's index, and does so before the scene load is
    // requested.
    runtime().store().setInt(kerbside::keys::SelectedLevel, cardLevels[selectedCard]);
    // The state selection opens the gameplay scene under this name; scene names ignore case.
    kerbside::QENTApplication::LoadLevel(runtime(), std::string(kerbside::scenes::GamePlay));
}

}  // namespace content
