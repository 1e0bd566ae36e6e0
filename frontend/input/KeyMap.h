#pragma once
// Which engine key a physical key is. Scancodes (positions on the keyboard),
// so W/A/S/D drive from the same place on every layout.

#include <SDL_scancode.h>

#include "platform/input/Key.h"

namespace kb::frontend {

/// The engine key of a scancode; Key::None for keys the game does not know.
Key keyFromScancode(SDL_Scancode code);

}  // namespace kb::frontend
