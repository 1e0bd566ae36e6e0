// Where the data folder is, and whether it can be used.

#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/store/TempFolder.h"
#include "tests/support/PermissionsApply.h"

namespace {

namespace fs = std::filesystem;
using kbtest::TempFolder;

/// Sets or unsets an environment variable for a scope, restoring it afterwards.
class EnvGuard {
public:
    // The old value is copied into old_ before the variable changes, because the pointer from
    // getenv need not survive a later setenv or unsetenv. A null value asks for the variable to be
    // unset, which differs from setting it to an empty string.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        // An engaged old_ holding "" puts back an empty variable, while a disengaged one unsets
        // it, so a variable that was absent does not come back as an empty one.
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, at the end of some other scope.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolutionOrder) {
    EnvGuard home("HOME", "/home/driver");
    EnvGuard xdg("XDG_DATA_HOME", "/xdg/data");
    // All three variables are set at once, so each result below shows which source wins over those
    // still in place, not just which one is present.
    EnvGuard own(kb::kDataFolderEnv, "/own/dir");

    EXPECT_EQ(kb::resolveDataFolder(fs::path("/from/command/line")), fs::path("/from/command/line"));
    EXPECT_EQ(kb::resolveDataFolder(), fs::path("/own/dir"));
    {
        // The inner guards take away one source at a time: without the folder's own variable the
        // XDG path wins, and without that too, HOME does. Both are put back at the closing brace,
        // so the last check sees /own/dir again.
        EnvGuard unset(kb::kDataFolderEnv, nullptr);
        EXPECT_EQ(kb::resolveDataFolder(), fs::path("/xdg/data/kerbside"));
        EnvGuard noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(kb::resolveDataFolder(), fs::path("/home/driver/.local/share/kerbside"));
        EXPECT_EQ(kb::resolveDataFolder(std::nullopt), fs::path("/home/driver/.local/share/kerbside"));
    }
    EXPECT_EQ(kb::resolveDataFolder(), fs::path("/own/dir")) << "variables restored";
}

TEST(DataFolderTest, EmptyValuesCountAsUnset) {
    EnvGuard home("HOME", "/home/driver");
    EnvGuard xdg("XDG_DATA_HOME", "");
    EnvGuard own(kb::kDataFolderEnv, "");
    // The argument is empty as well, so three empty sources in a row must fall through to HOME.
    EXPECT_EQ(kb::resolveDataFolder(fs::path()), fs::path("/home/driver/.local/share/kerbside"));
}

TEST(DataFolderTest, RelativeXdgDataHomeIsIgnored) {
    EnvGuard home("HOME", "/home/driver");
    EnvGuard xdg("XDG_DATA_HOME", "relative/data");
    EnvGuard own(kb::kDataFolderEnv, nullptr);
    EXPECT_EQ(kb::resolveDataFolder(), fs::path("/home/driver/.local/share/kerbside"));
}

TEST(DataFolderTest, RelativeOverridesAreAnchoredAtTheWorkingFolder) {
    EnvGuard own(kb::kDataFolderEnv, "rel/env");
    EXPECT_EQ(kb::resolveDataFolder(), fs::current_path() / "rel/env");
    EXPECT_EQ(kb::resolveDataFolder(fs::path("rel/arg")), fs::current_path() / "rel/arg");
}

TEST(DataFolderTest, WithoutHomeThePasswordDatabaseNamesIt) {
    EnvGuard home("HOME", nullptr);
    EnvGuard xdg("XDG_DATA_HOME", nullptr);
    EnvGuard own(kb::kDataFolderEnv, nullptr);
    fs::path folder = kb::resolveDataFolder();
    // The result depends on the account running the test. An empty path is accepted, for an
    // account with no home to be found, and otherwise just the last component is checked.
    if (!folder.empty()) {
        EXPECT_EQ(folder.filename(), "kerbside");
    }
}

TEST(DataFolderTest, StoreFileIsPrefsSqliteInTheFolder) {
    EXPECT_EQ(kb::kPreferenceFileName, "prefs.sqlite");
    EXPECT_EQ(kb::preferenceFile("/data/kerbside"), fs::path("/data/kerbside/prefs.sqlite"));
}

TEST(DataFolderTest, EnsureCreatesNestedFoldersAndLeavesNoProbe) {
    TempFolder temp;
    const fs::path folder = temp / "a/b/kerbside";
    std::string error;
    ASSERT_TRUE(kb::ensureDataFolder(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // Emptiness matters here: a file made to try out writing must be gone again once the call
    // returns.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(kb::ensureDataFolder(folder, error)) << "an existing folder is fine";
}

TEST(DataFolderTest, EnsureFailsClearlyWhenAFileIsInTheWay) {
    TempFolder temp;
    TempFolder::writeFile(temp / "kerbside", "x");
    std::string error;
    EXPECT_FALSE(kb::ensureDataFolder(temp / "kerbside", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    EXPECT_NE(error.find((temp / "kerbside").string()), std::string::npos) << error;
    error.clear();
    // Here the regular file is a parent in the path, so making the folder fails, whereas above the
    // path itself exists and is of the wrong kind. The two cases have different messages.
    EXPECT_FALSE(kb::ensureDataFolder(temp / "kerbside" / "below", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(DataFolderTest, EnsureFailsWithoutAFolder) {
    std::string error;
    EXPECT_FALSE(kb::ensureDataFolder(fs::path(), error));
    EXPECT_NE(error.find(kb::kDataFolderEnv), std::string::npos) << error;
}

TEST(DataFolderTest, EnsureFailsClearlyOnAReadOnlyFolder) {
    kbtest::PermissionsApply permissions;  // also as root
    if (!permissions) GTEST_SKIP() << permissions.reason();
    TempFolder temp;
    const fs::path folder = temp / "locked";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    std::string error;
    // The folder already exists, so the refusal has to come from testing that it can be written.
    // EXPECT rather than ASSERT lets the test go on to put the mode back.
    EXPECT_FALSE(kb::ensureDataFolder(folder, error));
    ::chmod(folder.c_str(), 0755);
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
}

}  // namespace
