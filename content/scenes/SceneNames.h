#pragma once
// Names of the scenes the content registers.

#include <string_view>

#include "app/QENTApplication.h"

namespace content {

/// The start-up scene the application opens at launch (never named by the game).
inline constexpr std::string_view kStartupScene = "Startup";
/// The alternative start-up card, which loads the main menu in the background.
inline constexpr std::string_view kAsyncStartupScene = "StartupAsync";
/// The scenes the game opens by name (the game's own catalogue).
inline constexpr std::string_view kLoadingScene = kerbside::scenes::Loading;
inline constexpr std::string_view kMainMenuScene = kerbside::scenes::MainMenu;
inline constexpr std::string_view kLevelSelectionScene = kerbside::scenes::LevelSelection;
inline constexpr std::string_view kGameplayScene = kerbside::scenes::Gameplay;
/// The developer's capture scene: a free camera over the city with the screenshot tool.
inline constexpr std::string_view kPhotoModeScene = "PhotoMode";

}  // namespace content
