#include "platform/store/WriteStamp.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/core/Log.h"

namespace kb {
namespace {

/// A fresh random stamp. From the kernel, so that a forked child never repeats its parent's.
uint64_t freshStamp() {
    uint64_t value = 0;
    if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
        static std::atomic<uint64_t> counter{0};
        value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ull ^
                (static_cast<uint64_t>(getpid()) << 40) ^ counter.fetch_add(1);
    }
    return value;
}

/// flock for the scope; the stamp is only ever written under it.
class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() { ::flock(fd_, LOCK_UN); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

}  // namespace

std::unique_ptr<WriteStamp> WriteStamp::open(const std::filesystem::path& storeFile) {
    const std::string name = storeFile.string() + ".stamp";
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    {
        FileLock lock(fd);
        struct stat st {};
        // Written, not truncated into being: the block is then allocated, and a
        // mapped read never faults on a full disk.
        if (::fstat(fd, &st) != 0 ||
            (st.st_size < static_cast<off_t>(sizeof(uint64_t)) &&
             ::pwrite(fd, "\0\0\0\0\0\0\0\0", sizeof(uint64_t), 0) != static_cast<ssize_t>(sizeof(uint64_t)))) {
            ::close(fd);
            return nullptr;
        }
    }
    void* map = ::mmap(nullptr, sizeof(uint64_t), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<WriteStamp>(new WriteStamp(name, fd, static_cast<const uint64_t*>(map)));
}

WriteStamp::WriteStamp(std::string name, int fd, const uint64_t* map)
    : name_(std::move(name)), fd_(fd), map_(map), seen_(load()) {}

WriteStamp::~WriteStamp() {
    ::munmap(const_cast<uint64_t*>(map_), sizeof(uint64_t));
    ::close(fd_);
}

// The page is shared with the other processes' writes through the page cache. A torn
// read (not expected for an aligned 8-byte word) would look like a change, which only
// empties a cache, or like the moment before the write, which the next look corrects.
uint64_t WriteStamp::load() const { return __atomic_load_n(map_, __ATOMIC_ACQUIRE); }

bool WriteStamp::changedElsewhere() {
    uint64_t now = load();
    if (now == seen_) return false;
    seen_ = now;
    return true;
}

bool WriteStamp::renew() {
    FileLock lock(fd_);
    bool foreign = load() != seen_;
    uint64_t next = freshStamp();
    if (::pwrite(fd_, &next, sizeof next, 0) != static_cast<ssize_t>(sizeof next)) {
        logError("preference store: cannot renew " + name_ +
                 "; other stores of the file may not see the last set until they reopen");
        seen_ = load();
        return true;  // and this store re-reads everything
    }
    seen_ = next;
    return foreign;
}

}  // namespace kb
