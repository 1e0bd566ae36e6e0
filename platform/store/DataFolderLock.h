#pragma once
// One game per data folder: an exclusive lock on a file in the folder, held
// for as long as the object lives. The system drops the lock when the holder
// dies (even by SIGKILL), so a crashed game never blocks the next start. Two
// games on one folder would otherwise overwrite each other's progress.

#include <filesystem>
#include <memory>
#include <string>

namespace kb {

/// File name of the lock inside the data folder.
inline constexpr const char* kDataFolderLockName = "kerbside.lock";

class DataFolderLock {
public:
    /// Takes the folder's lock without waiting; null with a message naming the
    /// folder when another process holds it or the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> acquire(const std::filesystem::path& folder, std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace kb
