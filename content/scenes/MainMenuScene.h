#pragma once
// The stand-in "MainMenu" scene (title, play, level picker, coins, quit, and
// the state selection with the sky choosers over the menu's own sky).

#include <vector>

#include "content/levels/LevelData.h"

namespace kb {
class Runtime;
}

namespace content {

/// Builds the menu with one picker button per level of the game.
/// With levels, the state selection offers them as routes.
void buildMainMenuScene(kb::Runtime& rt, int levelCount, const std::vector<LevelData>& levels = {});

}  // namespace content
