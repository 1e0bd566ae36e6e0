#pragma once
// Registers everything the game's content offers a runtime: every scene by
// name (from the catalogue in app/SceneNames.h), every object template and
// the shipped resources. The application calls it once and then opens the
// start-up scene (kerbside::scenes::Startup).

#include "app/SceneNames.h"

namespace kb {
class Runtime;
}

namespace content {

/// Reads every data file and then registers scenes, templates and resources.
/// A bad data file throws ContentError (naming the file and the place) before
/// anything is registered. Returns the number of levels.
int registerAll(kb::Runtime& rt);

}  // namespace content
