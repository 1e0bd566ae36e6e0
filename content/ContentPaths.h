#pragma once
// Where the game's data files live: next to the installed executable
// (share/kerbside/data), or the source tree's content/data for builds that
// run in place. KERBSIDE_CONTENT_DIR in the environment overrides both.

#include <filesystem>

namespace content {

/// The folder holding levels.json, buses.json, settings.json and the rest.
std::filesystem::path dataDir();

}  // namespace content
