#pragma once
// The one entry point for scene changes made by menus and result screens:
// the wanted scene goes through the store to the loading scene, which opens it.

#include <string>
#include <string_view>

#include "app/SceneNames.h"

namespace kb {
class Runtime;
}

namespace kerbside {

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
