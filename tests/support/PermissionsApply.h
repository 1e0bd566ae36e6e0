#pragma once
// Lets a test meet a read-only file or folder as a player's game would, also
// when the suite runs as root (as CI does). While a PermissionsApply lives,
// the calling thread works without the capabilities that let root write past
// file modes (it keeps its user id, so the build tree stays readable); they
// come back when it goes. Each test runs in its own process under CTest, and
// only the thread is touched, so nothing leaks into other tests either way.
//
//     kbtest::PermissionsApply permissions;
//     if (!permissions) GTEST_SKIP() << permissions.reason();

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>

namespace kbtest {

class PermissionsApply {
public:
    PermissionsApply() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;  // this thread
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            reason_ = std::string("cannot read this thread's capabilities: ") + std::strerror(errno);
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        bool held = false;
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            held |= (reduced[cap / 32].effective & (1u << (cap % 32))) != 0;
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        }
        if (held) {
            if (syscall(SYS_capset, &header_, reduced) != 0) {
                reason_ = std::string("cannot give up the file-permission override: ") + std::strerror(errno);
                return;
            }
            dropped_ = true;
        }
        probe();
    }
    ~PermissionsApply() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

    /// True when a read-only folder refuses this thread's writes.
    explicit operator bool() const { return reason_.empty(); }
    /// Why read-only folders cannot be checked here (empty when they can).
    const std::string& reason() const { return reason_; }

private:
    /// Some file systems (and some kernels' rules) still let the write through.
    void probe() {
        static std::atomic<int> counter{0};
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / ("kerbside-permission-probe-" + std::to_string(getpid()) +
                                                             "-" + std::to_string(counter++));
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec || ::chmod(folder.c_str(), 0555) != 0) {
            reason_ = "cannot make a read-only folder under " + fs::temp_directory_path().string();
            fs::remove_all(folder, ec);
            return;
        }
        const fs::path file = folder / "written";
        const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            ::close(fd);
            reason_ = "this process writes into read-only folders even without the permission override";
        }
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder, ec);
    }

    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    std::string reason_;
};

}  // namespace kbtest
