#pragma once
// The route buttons of the selected state (region): when it starts it reads the
// state, its selected route and its route count, then locks and unlocks the
// buttons from the state's unlocked-route count (a first visit unlocks one).
//
// The route count of a state is content: `RoutesPerState` holds it for each
// state, and a positive stored "State<k>TotalRoutes" (nothing in the game
// writes one) takes its place.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class RouteController : public kb::Component {
    KB_COMPONENT(RouteController)
public:
    std::vector<kb::Handle<kb::GameObject>> route_Btns;  ///< each carries a LevelSelectionButton
    int selectedState = 0;
    int selectedRoute = 0;
    int TotalRoutes = 0;
    kb::Handle<GameplayController> gpController;  ///< not read
    std::vector<int> RoutesPerState;               ///< content: routes of each state

    /// Reads the state, its route and its route count again and locks and unlocks
    /// the buttons (what the start does; the menu calls it when the state changes).
    void Refresh();
    /// Unlocks the first unlocked-count buttons and locks the rest (at most one per button).
    void LockUnlock();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
