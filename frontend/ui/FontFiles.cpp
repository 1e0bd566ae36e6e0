#include "frontend/ui/FontFiles.h"

#include <filesystem>
#include <system_error>

#include "frontend/ui/FontAtlas.h"
#include "platform/app/InstallFolders.h"

namespace kb::frontend {

std::string gameFontPath(bool bold) {
    const std::filesystem::path system = bold ? kBoldFontPath : kRegularFontPath;
    const auto share = shareFolder();
    if (share.empty()) return system.string();
    const auto installed = share / "fonts" / system.filename();
    std::error_code ec;
    return std::filesystem::is_regular_file(installed, ec) ? installed.string() : system.string();
}

}  // namespace kb::frontend
