#pragma once
// Registers everything the game's content offers a runtime: every scene by
// name, every object template and the shipped resources. The application
// calls it once and then opens the start-up scene (kStartupScene).

#include "content/scenes/SceneNames.h"

namespace kb {
class Runtime;
}

namespace content {

/// Reads the data files and registers scenes, templates and resources. A bad
/// data file throws ContentError (naming the file and the place) before
/// anything is registered from it. Returns the number of levels.
int registerAll(kb::Runtime& rt);

}  // namespace content
