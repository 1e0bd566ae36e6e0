#pragma once
// The stand-in main menu until the real one arrives: a title, a play button
// and a picker of the levels the player has unlocked. Every button goes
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

class PlaceholderMenu : public kb::Component {
    KB_COMPONENT(PlaceholderMenu)
public:
    /// Plays the stored level.
    void Play();
    /// Stores a level and plays it (locked levels are refused with a log line).
    void PlayLevel(int level);
    /// Closes the game.
    void Quit();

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
