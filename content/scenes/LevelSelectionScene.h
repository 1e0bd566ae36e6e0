#pragma once
// The "LevelSelection" scene: fifteen level buttons (locked ones show a
// padlock), the play button, back, and the store and product buttons when
// those scenes exist. The back key returns straight to the main menu.

namespace kb {
class Runtime;
}

namespace content {

/// levelCount: levels with content in the game; the buttons past it stay locked.
void buildLevelSelectionScene(kb::Runtime& rt, int levelCount);

}  // namespace content
