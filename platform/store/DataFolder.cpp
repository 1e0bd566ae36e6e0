#include "platform/store/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace kb {
namespace {

/// The variable's value, or none when unset or empty.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Relative overrides are anchored at the working directory now, so that later log
// lines and a changed working directory still name the same folder.
fs::path anchored(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

}  // namespace

fs::path resolveDataFolder(const std::optional<fs::path>& override) {
    if (override && !override->empty()) return anchored(*override);
    if (auto dir = env(kDataFolderEnv)) return anchored(*dir);
    if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "kerbside";
    std::optional<std::string> home = env("HOME");
    if (!home) {
        // No HOME (a bare service environment): the password database still knows it.
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && *pw->pw_dir != '\0')
            home = pw->pw_dir;
    }
    if (!home) return {};
    return fs::path(*home) / ".local" / "share" / "kerbside";
}

bool ensureDataFolder(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = std::string("no data folder: set ") + kDataFolderEnv + " or HOME";
        return false;
    }
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "the data folder " + folder.string() + " is not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // Permission bits do not tell (ACLs, read-only mounts, root): try to make a file.
    static std::atomic<int> counter{0};
    const fs::path probe =
        folder / (".write-test-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "the data folder " + folder.string() + " is not writable: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

}  // namespace kb
