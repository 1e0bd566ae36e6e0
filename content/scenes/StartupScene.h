#pragma once
// The start-up scene: a title card, the framework's start-up step, and the
// loader that opens the main menu after the card's animation.

namespace kb {
class Runtime;
}

namespace content {

void buildStartupScene(kb::Runtime& rt);

}  // namespace content
