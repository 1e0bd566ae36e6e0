#pragma once
// The garage panel of the main menu over the showroom: the shown bus's name,
// stats, lock and select-or-buy button, next and previous, the customisation
// entry (livery, wheels, paint, seats, plate) for an owned bus, the
// not-enough-coins dialog and the customisation panels.

#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/garage/GarageCatalogue.h"
#include "content/garage/GarageShowroom.h"

namespace kb {
class GameObject;
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class MainMenuSceneHandler;
}

namespace content {

/// Object names tests and the window test look for.
namespace garagepanel {
inline constexpr const char* SelectOrBuy = "ChooseStateButton";  ///< select (owned bus): on to the state selection
inline constexpr const char* Buy = "BuyBusButton";
inline constexpr const char* Next = "NextBusButton";
inline constexpr const char* Previous = "PreviousBusButton";
inline constexpr const char* NotEnoughCoins = "NotEnoughCoinsDialog";
inline constexpr const char* Customise = "VehiclePersonalizeMenu";
}  // namespace garagepanel

/// Builds the panel (inactive) under the canvas and wires it to the showroom.
kb::GameObject& buildGaragePanel(kb::Runtime& rt, kb::Transform& canvas, kerbside::MainMenuSceneHandler& handler,
                                 const Showroom& showroom, const std::vector<BusSpec>& buses, const GarageCatalogue& garage);

}  // namespace content
