/*
 * Names, finds and trims the replay files of one folder. There is no index: kind, level and time
 * are all in the file name, so the folder is listed afresh for each query and sorting puts the
 * newest of one kind last. newFile() builds the names, while newestOfLevel() and prune() find them
 * again by the same prefixes. prune() counts what is on disk, so it belongs after a new replay is
 * written.
 */
#include "apps/kerbside/ReplayLibrary.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace kerbside::replay {
namespace {

constexpr const char* kExtension = ".kbreplay";

// The closing dash keeps levels apart: "level1-" does not match a file of level 12, which starts
// with "level12-". A negative level stands for the sessions.
std::string prefixOf(int level) { return level < 0 ? "session-" : "level" + std::to_string(level) + "-"; }

std::vector<std::filesystem::path> filesWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && e.path().extension() == kExtension) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::filesystem::path ReplayLibrary::newFile(const std::string& prefix) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // UTC date and time to the millisecond, then the process: name order is time order.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03ld-%d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms, static_cast<int>(::getpid()));
    std::filesystem::path file = folder_ / (prefix + stamp + kExtension);
    // Two names asked for by one process within a millisecond share a stamp, so a taken name gets
    // "-2", then "-3", until one is free. The file itself is not created here.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder_ / (prefix + stamp + "-" + std::to_string(n) + kExtension);
    return file;
}

std::filesystem::path ReplayLibrary::newSessionFile() const { return newFile(prefixOf(-1)); }
std::filesystem::path ReplayLibrary::newLevelFile(int level) const { return newFile(prefixOf(level)); }

std::optional<std::filesystem::path> ReplayLibrary::newestOfLevel(int level) const {
    auto files = filesWith(folder_, prefixOf(level));
    if (files.empty()) return std::nullopt;
    return files.back();
}

void ReplayLibrary::prune(int level) const {
    auto files = filesWith(folder_, prefixOf(level));
    const size_t keep = level < 0 ? kKeptSessions : kKeptPerLevel;
    std::error_code ec;
    // Written as a sum because files.size() - keep would wrap around with fewer files than keep.
    // With five files and keep 3, indexes 0 and 1 go; with two files, none.
    for (size_t i = 0; i + keep < files.size(); ++i) std::filesystem::remove(files[i], ec);

    // The size bound, over every kept replay, oldest (by the time in the name) first.
    std::vector<std::pair<std::string, std::filesystem::path>> all;
    uintmax_t total = 0;
    for (const auto& f : filesWith(folder_, "")) {
        const std::string name = f.filename().string();
        const size_t dash = name.find('-');
        // The sort key drops the prefix; otherwise the kind would decide the order before the age
        // did.
        all.emplace_back(dash == std::string::npos ? name : name.substr(dash + 1), f);
        total += std::filesystem::file_size(f, ec);
    }
    std::sort(all.begin(), all.end());
    // The last entry is spared, so the newest replay stays even when it alone exceeds the bound.
    for (size_t i = 0; total > kMaxFolderBytes && i + 1 < all.size(); ++i) {
        total -= std::filesystem::file_size(all[i].second, ec);
        std::filesystem::remove(all[i].second, ec);
    }
}

}  // namespace kerbside::replay
