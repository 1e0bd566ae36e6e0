/*
 * Turns a requested capture name into a path below the data folder, or into an empty result plus
 * an error line. The checks on the name's text come first and touch no disk; after them the folder
 * is resolved and the joined path is tested twice, once as spelled and once with existing links
 * followed. Nothing is created or opened here, so the answer holds for the disk as it was during
 * the call.
 */
#include "platform/app/CapturePath.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace kb {
namespace {

std::optional<fs::path> refuse(std::string_view name, const char* why) {
    logError("screen capture \"" + std::string(name) + "\" refused: " + why);
    return std::nullopt;
}

/// True when path lies at or below base (both already absolute and normal).
bool inside(const fs::path& base, const fs::path& path) {
    auto b = base.begin(), p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (b->empty()) continue;  // a trailing separator
        // Whole components are compared, so /data/kb holds /data/kb/a.png but not /data/kbx/a.png,
        // which a plain string prefix test would accept.
        if (p == path.end() || *b != *p) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> resolveCapturePath(const fs::path& dataFolder, std::string_view fileName) {
    if (dataFolder.empty()) return refuse(fileName, "no data folder is set");
    if (fileName.empty()) return refuse(fileName, "empty file name");
    if (std::any_of(fileName.begin(), fileName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return refuse(fileName, "control character in the file name");
    const fs::path name(fileName);
    if (name.has_root_path()) return refuse(fileName, "absolute paths are not allowed");
    for (const auto& part : name)
        if (part == "..") return refuse(fileName, "\"..\" is not allowed");
    if (!name.has_filename()) return refuse(fileName, "names a folder, not a file");

    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(dataFolder, ec), ec);
    if (ec) return refuse(fileName, "the data folder cannot be resolved");
    const fs::path full = (base / name).lexically_normal();
    // A link inside the folder may still point elsewhere: resolve what exists.
    const fs::path real = fs::weakly_canonical(full, ec);
    // The name "." passes every check above yet resolves to the folder itself; the last test
    // catches it.
    if (ec || !inside(base, real) || !inside(base, full) || real == base)
        return refuse(fileName, "it would be written outside the data folder");
    return full;
}

}  // namespace kb
