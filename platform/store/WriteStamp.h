#pragma once
// A shared stamp beside a store file that every writer renews after each commit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kb {

/// A random 64-bit value in `<file>.stamp`, mapped read-only into every store of the
/// file. A writer renews it after each commit (under the file's lock), so any store
/// can tell with one memory load whether someone else has written since it last looked.
class WriteStamp {
public:
    /// Opens or creates the stamp of a store file; null when it cannot be made.
    static std::unique_ptr<WriteStamp> open(const std::filesystem::path& storeFile);

    ~WriteStamp();
    WriteStamp(const WriteStamp&) = delete;
    WriteStamp& operator=(const WriteStamp&) = delete;

    /// True when another writer renewed the stamp since this one last looked.
    bool changedElsewhere();
    /// Renews the stamp after a commit of ours; true when another writer renewed it first.
    bool renew();

private:
    WriteStamp(std::string name, int fd, const uint64_t* map);

    uint64_t load() const;

    std::string name_;
    int fd_;
    const uint64_t* map_;
    uint64_t seen_;
};

}  // namespace kb
