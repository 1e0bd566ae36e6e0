#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#include "content/ContentError.h"
#include "platform/app/InstallFolders.h"

namespace content {

std::filesystem::path dataDir() {
    if (const char* env = std::getenv("KERBSIDE_CONTENT_DIR"); env && *env) return env;
    const auto installed = kb::shareFolder() / "data";
    std::error_code ec;
    if (!kb::shareFolder().empty() && std::filesystem::is_directory(installed, ec)) return installed;
    // The source tree's data serves only the programs built beside it.
    if (kb::executableLiesUnder(KERBSIDE_BUILD_TREE)) return KERBSIDE_SOURCE_DATA_DIR;
    throw ContentError("the game's data folder was not found (looked for " +
                       installed.string() +
                       "); set KERBSIDE_CONTENT_DIR to the folder that holds levels.json");
}

std::filesystem::path bakedFile(const std::filesystem::path& name) {
    std::error_code ec;
    const auto besideData = dataDir() / name;
    if (std::filesystem::exists(besideData, ec)) return besideData;
    if (kb::executableLiesUnder(KERBSIDE_BUILD_TREE)) return std::filesystem::path(KERBSIDE_BAKED_DATA_DIR) / name;
    return besideData;
}

}  // namespace content
