#pragma once
// Where the game's data files live. KERBSIDE_CONTENT_DIR in the environment
// names the folder; otherwise an installed game reads share/kerbside/data
// beside its executable (<prefix>/bin/../share/kerbside/data), and a program
// run from the build tree reads the source tree's content/data. Anywhere
// else there is no data folder, and the game says so.

#include <filesystem>

namespace content {

/// The folder holding levels.json, buses.json, settings.json and the rest;
/// throws ContentError when none can be found.
std::filesystem::path dataDir();

/// Where a file that the build makes from the data files lies (the city's
/// walking mesh): beside the data files when they hold it (an installed game,
/// or the folder KERBSIDE_CONTENT_DIR names), else, for a program run from the
/// build tree, in the build tree's baked folder. The file may be missing: its
/// reader then makes its contents itself.
std::filesystem::path bakedFile(const std::filesystem::path& name);

}  // namespace content
