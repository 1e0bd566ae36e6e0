#pragma once
// The "MainMenu" scene: the starting screen, the main menu, the garage panel,
// the state selection that starts a level, the settings dialog and the rating
// prompt, over one canvas in front of the menu's own sky; the back key opens
// the exit dialog.

#include <string>
#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/garage/GarageCatalogue.h"
#include "content/levels/LevelData.h"

namespace kb {
class Runtime;
}

namespace content {

struct MainMenuOptions {
    std::vector<std::string> busNames;  ///< garage names by bus index
    std::vector<BusSpec> buses;         ///< the garage's buses, by bus index
    GarageCatalogue garage;             ///< the garage's priced items
    std::vector<int> busPrices;         ///< garage prices by bus index (the company's fleet value)
    /// The shipped levels: the state selection offers them as its regions' routes.
    std::vector<LevelData> levels;
};

/// Object names the window test and the autoplay look for.
namespace mainmenu {
inline constexpr const char* StartingScreen = "StartingScreen";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* VehicleSelection = "VehicleSelection";
/// The state selection (regions, route cards, the sky's time-of-day and weather choosers).
inline constexpr const char* StateSelection = "StateSelection";
inline constexpr const char* SettingsDialog = "SettingsDialog";
}  // namespace mainmenu

void buildMainMenuScene(kb::Runtime& rt, const MainMenuOptions& options);

}  // namespace content
