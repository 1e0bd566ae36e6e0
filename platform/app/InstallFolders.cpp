/*
 * Finds the running program through Linux's /proc link and works out folders from it. When the
 * link cannot be read the path is empty, and the functions built on it answer with an empty path
 * or false.
 */
#include "platform/app/InstallFolders.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace kb {

std::filesystem::path executablePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path shareFolder() {
    const auto exe = executablePath();
    if (exe.empty()) return {};
    // KB_INSTALL_SHARE_DIR is the install rules' own folder, relative to the prefix.
    return exe.parent_path().parent_path() / KB_INSTALL_SHARE_DIR;
}

bool executableLiesUnder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto exe = std::filesystem::weakly_canonical(executablePath(), ec);
    if (ec || exe.empty()) return false;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    auto [r, e] = std::mismatch(root.begin(), root.end(), exe.begin(), exe.end());
    // The executable lies inside when every component of the folder was matched; a trailing
    // separator may leave one empty component over.
    return r == root.end() || (r->empty() && std::next(r) == root.end());
}

}  // namespace kb
