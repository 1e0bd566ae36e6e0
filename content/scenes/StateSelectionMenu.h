#pragma once
// The main menu's state selection: its regions, their route cards and the
// chosen route's play button (built by StateSelection.cpp). Every button goes
// through the loading scene.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {
class MapSelection;
class RouteController;
class TaskDetails;
}  // namespace kerbside

namespace content {

class StateSelectionMenu : public kb::Component {
    KB_COMPONENT(StateSelectionMenu)
public:
    // State selection: regions, their routes and the sky choosers ------------------
    kb::Handle<kb::GameObject> statesPanel;
    kb::Handle<kerbside::MapSelection> mapSelection;               ///< one page per state
    std::vector<kb::Handle<kerbside::RouteController>> routeControllers;  ///< one per state
    std::vector<std::vector<int>> stateLevels;                     ///< the levels that are each state's routes
    kb::Handle<kerbside::TaskDetails> taskDetails;                 ///< cards of every state, in order
    std::vector<int> cardLevels;                                   ///< the level of each card
    int selectedCard = -1;                                         ///< -1: none chosen yet

    /// Shows the state selection at the stored state.
    void OpenStates();
    void CloseStates();
    /// Stores the state, shows its page and refreshes its route locks.
    void SelectState(int state);
    /// Chooses a route card: the detail box shows it.
    void SelectRoute(int card);
    /// Plays the chosen route's level unless its route is locked.
    void PlayRoute();

    const kb::OperationTable& operations() const override;
};

}  // namespace content
