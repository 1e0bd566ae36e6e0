#pragma once
// The one catalogue of scene names: content registers its scenes under these
// and the game opens them by these; no other file spells a scene name.

#include <string_view>

namespace kerbside::scenes {

/// The start-up scene the application opens at launch (the game never loads it by name).
inline constexpr std::string_view Startup = "Startup";
/// The other start-up card, which loads the main menu in the background.
inline constexpr std::string_view StartupAsync = "StartupAsync";
inline constexpr std::string_view Loading = "QENTInGameLoadingAnimated";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view Gameplay = "Gameplay";
/// The gameplay scene as the main menu's state selection spells it (names ignore case).
inline constexpr std::string_view GamePlay = "GamePlay";
inline constexpr std::string_view Store = "Store";
inline constexpr std::string_view ProductPurchase = "ProductPurchase";
inline constexpr std::string_view AdsTestScene = "AdsTestScene";
/// The developer's capture scene: a free camera over the city with the screenshot tool.
inline constexpr std::string_view PhotoMode = "PhotoMode";

}  // namespace kerbside::scenes
