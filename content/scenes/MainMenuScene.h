#pragma once
// The "MainMenu" scene: the starting screen, the main menu, the garage panel,
// the state selection that starts a level, the settings dialog and the rating
// prompt, over one canvas; the back key opens the exit dialog.

#include <string>
#include <vector>

namespace kb {
class Runtime;
}

namespace content {

struct MainMenuOptions {
    std::vector<std::string> busNames;  ///< garage names by bus index
    /// Regions the state selection offers, by "SelectedState" index.
    std::vector<std::string> states{"Old Town", "Riverside", "Harbour"};
};

/// Object names the window test and the autoplay look for.
namespace mainmenu {
inline constexpr const char* StartingScreen = "StartingScreen";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* VehicleSelection = "VehicleSelection";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* SettingsDialog = "SettingsDialog";
/// Holders left for the state selection's time-of-day and weather choosers and its route buttons.
inline constexpr const char* StateChoosers = "StateChoosers";
inline constexpr const char* RouteButtons = "RouteButtons";
}  // namespace mainmenu

void buildMainMenuScene(kb::Runtime& rt, const MainMenuOptions& options);

}  // namespace content
