/*
 * Takes an exclusive flock on a file in the data folder and ties it to an object's lifetime.
 * acquire hands the open descriptor to the new object, and the destructor closes it; the file
 * itself stays behind, since only the lock on it counts.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kb {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kDataFolderLockName;
    // O_CLOEXEC: a child the game starts (xdg-open) must not keep the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; only an interrupting signal causes
    // a retry.
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "another Kerbside is already running on the data folder " + folder.string() +
                          " (one game per data folder; close it, or pick another folder with --data-dir)"
                    : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace kb
