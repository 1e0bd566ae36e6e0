#pragma once
// The start-up scene: a title card, the framework's start-up step, and the
// loader that opens the main menu after the card's animation.

namespace kb {
class Runtime;
}

namespace content {

void buildStartupScene(kb::Runtime& rt);
/// The other start-up card ("StartupAsync"): the main menu loads in the
/// background behind a progress bar (the framework's alternative start-up).
void buildAsyncStartupScene(kb::Runtime& rt);

}  // namespace content
