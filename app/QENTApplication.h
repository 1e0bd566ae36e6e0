#pragma once
// The one entry point for scene changes made by menus and result screens:
// the wanted scene goes through the store to the loading scene, which opens it.

#include <string>
#include <string_view>

namespace kb {
class Runtime;
}

namespace kerbside {

/// Scene names the game opens.
namespace scenes {
inline constexpr std::string_view Loading = "QENTInGameLoadingAnimated";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view Gameplay = "Gameplay";  ///< opened so by level selection and result screens
inline constexpr std::string_view GamePlay = "GamePlay";  ///< the same scene, as state selection spells it
inline constexpr std::string_view Store = "Store";
inline constexpr std::string_view ProductPurchase = "ProductPurchase";
inline constexpr std::string_view AdsTestScene = "AdsTestScene";
}  // namespace scenes

class QENTApplication {
public:
    QENTApplication() = delete;

    /// Times the main menu has been shown in this run (not persisted).
    static int MainMenuDisplayCount;

    /// Stores the target under "QENTSceneToLoadName" and opens the loading
    /// scene in place of the open one (at the end of the frame).
    static void LoadLevel(kb::Runtime& runtime, const std::string& sceneName);
};

}  // namespace kerbside
