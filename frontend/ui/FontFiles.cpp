/*
 * Resolves each font to a file of the same name in the share folder's fonts directory when one
 * exists there, otherwise to the system path, which is returned without checking that it exists.
 */
#include "frontend/ui/FontFiles.h"

#include <filesystem>
#include <system_error>

#include "frontend/ui/FontAtlas.h"
#include "platform/app/InstallFolders.h"

namespace kb::frontend {

namespace {

std::string installedOrSystem(const std::filesystem::path& system) {
    const auto share = shareFolder();
    if (share.empty()) return system.string();
    const auto installed = share / "fonts" / system.filename();
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(installed, ec) ? installed.string() : system.string();
}

}  // namespace

std::string gameFontPath(bool bold) { return installedOrSystem(bold ? kBoldFontPath : kRegularFontPath); }

std::string gameIconFontPath() { return installedOrSystem(kIconFontPath); }

}  // namespace kb::frontend
