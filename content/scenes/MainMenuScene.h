#pragma once
// The stand-in "MainMenu" scene (title, play, level picker, coins, quit).

namespace kb {
class Runtime;
}

namespace content {

/// Builds the menu with one picker button per level of the game.
void buildMainMenuScene(kb::Runtime& rt, int levelCount);

}  // namespace content
