#pragma once
// Names of the scenes the content registers.

#include <string_view>

namespace content {

/// The start-up scene the application opens at launch (never named by the game).
inline constexpr std::string_view kStartupScene = "Startup";

}  // namespace content
