#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#include "content/ContentError.h"
#include "platform/app/InstallFolders.h"

namespace content {

namespace {

// Where the executable lies does not change while it runs, and each data file
// asks: the links and folders are resolved once (they were about 1 % of a
// headless level, asked a dozen times).
const std::filesystem::path& installedDataDir() {
    static const std::filesystem::path installed =
        kb::shareFolder().empty() ? std::filesystem::path() : kb::shareFolder() / "data";
    return installed;
}

bool runFromBuildTree() {
    static const bool under = kb::executableLiesUnder(KERBSIDE_BUILD_TREE);
    return under;
}

}  // namespace

std::filesystem::path dataDir() {
    if (const char* env = std::getenv("KERBSIDE_CONTENT_DIR"); env && *env) return env;
    const auto& installed = installedDataDir();
    std::error_code ec;
    if (!installed.empty() && std::filesystem::is_directory(installed, ec)) return installed;
    // The source tree's data serves only the programs built beside it.
    if (runFromBuildTree()) return KERBSIDE_SOURCE_DATA_DIR;
    throw ContentError("the game's data folder was not found (looked for " +
                       installed.string() +
                       "); set KERBSIDE_CONTENT_DIR to the folder that holds levels.json");
}

std::filesystem::path bakedFile(const std::filesystem::path& name) {
    std::error_code ec;
    const auto besideData = dataDir() / name;
    if (std::filesystem::exists(besideData, ec)) return besideData;
    if (runFromBuildTree()) return std::filesystem::path(KERBSIDE_BAKED_DATA_DIR) / name;
    return besideData;
}

}  // namespace content
