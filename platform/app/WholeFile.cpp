#include "platform/app/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kb {

WholeFileRead readWholeFile(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return WholeFileRead::Missing;
    struct stat st {};
    // Only a regular file has a size to trust (a folder opens too, and says nothing of its length).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno ? errno : EISDIR;
        ::close(fd);
        errno = err;
        return WholeFileRead::Unreadable;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    char more[4096];
    for (;;) {
        // Into the sized string; past its end (a file longer than when sized) through a small buffer.
        const bool sized = got < bytes.size();
        const ssize_t n = sized ? ::read(fd, bytes.data() + got, bytes.size() - got) : ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            bytes.clear();
            errno = err;
            return WholeFileRead::Unreadable;
        }
        if (n == 0) break;
        if (!sized) bytes.append(more, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);  // what is there, also when it shrank since it was sized
    ::close(fd);
    return WholeFileRead::Read;
}

}  // namespace kb
