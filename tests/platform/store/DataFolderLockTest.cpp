// One game per data folder: a second lock on a held folder is refused with a
// message naming it, the lock goes with its holder (also when the holder is
// killed), and other folders are not affected.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/store/DataFolderLock.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using kb::DataFolderLock;
using kbtest::TempFolder;

TEST(DataFolderLock, ASecondLockOnAHeldFolderIsRefusedUntilTheFirstGoes) {
    TempFolder folder, other;
    std::string error;
    auto first = DataFolderLock::acquire(folder.path(), error);
    ASSERT_TRUE(first) << error;

    error.clear();
    EXPECT_FALSE(DataFolderLock::acquire(folder.path(), error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
    EXPECT_TRUE(DataFolderLock::acquire(other.path(), error)) << "another folder is free";

    first.reset();
    EXPECT_TRUE(DataFolderLock::acquire(folder.path(), error)) << error;
}

TEST(DataFolderLock, AHolderKilledWithSigkillReleasesTheFolder) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataFolderLock::acquire(folder.path(), error);
        const char ok = lock ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        for (;;) pause();  // holds the lock until killed
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    std::string error;
    EXPECT_FALSE(DataFolderLock::acquire(folder.path(), error)) << "held by the child";
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(DataFolderLock::acquire(folder.path(), error)) << error;
}

TEST(DataFolderLock, AFolderWhereTheLockCannotBeMadeSaysSo) {
    std::string error;
    EXPECT_FALSE(DataFolderLock::acquire("/proc/kerbside-no-such-folder", error));
    EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
}

}  // namespace
