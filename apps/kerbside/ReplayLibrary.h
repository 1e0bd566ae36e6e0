#pragma once
// The replays kept in the data folder ("replays/"): the recording of each
// session and a closed copy of the run at the end of each level played,
// named so that name order is time order. Bounded: the newest few per level
// and per session are kept, the rest removed.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kerbside::replay {

class ReplayLibrary {
public:
    static constexpr int kKeptPerLevel = 3;
    static constexpr int kKeptSessions = 3;
    /// All kept replays together stay under this; the oldest go first.
    static constexpr uintmax_t kMaxFolderBytes = 256ull << 20;

    explicit ReplayLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}
    /// The replay folder inside a data folder.
    static std::filesystem::path folderIn(const std::filesystem::path& dataFolder) { return dataFolder / "replays"; }

    /// A new file name for a session's recording (the folder is made).
    std::filesystem::path newSessionFile() const;
    /// A new file name for a level's copy.
    std::filesystem::path newLevelFile(int level) const;
    /// The newest kept replay of a level.
    std::optional<std::filesystem::path> newestOfLevel(int level) const;
    /// Removes all but the newest kept of that level (-1: of the sessions),
    /// then the oldest of any kind while the folder is over its size.
    void prune(int level) const;

private:
    std::filesystem::path newFile(const std::string& prefix) const;
    std::filesystem::path folder_;
};

}  // namespace kerbside::replay
