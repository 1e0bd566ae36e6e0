#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace content {

std::filesystem::path dataDir() {
    if (const char* env = std::getenv("KERBSIDE_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = exe.parent_path().parent_path() / "share" / "kerbside" / "data";
        if (std::filesystem::exists(installed / "levels.json", ec)) return installed;
    }
    return KERBSIDE_CONTENT_DIR;
}

}  // namespace content
