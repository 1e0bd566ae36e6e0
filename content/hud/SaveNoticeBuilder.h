#pragma once
// The "progress cannot be saved" notice: its own canvas over everything else
// of a scene (the loading cover included), a dark strip at the top with one
// line of text, hidden until the store reports a problem.

namespace kb {
class Runtime;
}

namespace content {

/// Builds the notice into the scene being built, its strip's top edge
/// fromTop canvas units below the top of the screen (clear of the scene's
/// own title or timer).
void buildSaveProblemNotice(kb::Runtime& rt, float fromTop);

}  // namespace content
