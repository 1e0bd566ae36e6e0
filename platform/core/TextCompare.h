#pragma once
// Comparing names the way the engine matches scene and key names.

#include <string_view>

namespace kb {

/// Case-insensitive equality of ASCII names ("Gameplay" and "GamePlay").
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace kb
