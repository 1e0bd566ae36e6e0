// A store file that is corrupt, foreign or out of reach: an error line, the bad file
// kept aside under a time-stamped name, and a store that still works.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/PermissionsApply.h"

namespace {

using kb::LogLevel;
using kb::PreferenceStore;
using kbtest::TempFolder;

const char* const kAsidePrefix = "prefs.sqlite.corrupt-";

bool endsWith(const std::string& text, const std::string& end) {
    // The size test must come first: for a text shorter than the ending the subtraction would wrap
    // round, and compare would throw for a position past the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The moved-aside store files in the folder, without their -wal/-shm companions.
std::vector<std::string> asideFiles(const TempFolder& folder) {
    std::vector<std::string> files;
    // A name such as prefs.sqlite.corrupt-20240501-120000-wal is a companion of a moved file, so
    // counting it would make one recovery look like several.
    for (const auto& name : folder.entriesStartingWith(kAsidePrefix))
        if (!endsWith(name, "-wal") && !endsWith(name, "-shm")) files.push_back(name);
    return files;
}

// The 36-byte phrase is repeated until 8192 bytes are reached, which gives 228 copies or 8208
// bytes. They do not begin with the header of an SQLite database, so the file is refused as one.
std::string garbage() {
    std::string bytes;
    while (bytes.size() < 8192) bytes += "This is not a database, just bytes. ";
    return bytes;
}

// The ASSERT macros need a void function, and a failure returns from this helper alone, so the
// calling test carries on. The connection is closed before returning because callers then read the
// file's bytes.
void exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// The moment that an aside name like prefs.sqlite.corrupt-20240501-120000 records.
std::time_t asideTime(const std::string& name) {
    std::tm tm{};
    // The name must begin with kAsidePrefix, or substr throws for a shorter one. The 15 characters
    // taken are eight digits, a dash and six digits, so anything after the stamp is ignored.
    std::istringstream in(name.substr(std::string(kAsidePrefix).size(), 15));
    in >> std::get_time(&tm, "%Y%m%d-%H%M%S");
    // The stamp is in local time, and -1 lets mktime work out whether daylight saving applies. The
    // 0 left by the initialiser would shift summer stamps by an hour.
    tm.tm_isdst = -1;
    // A stamp that cannot be parsed gives 0, which is far before the test's start and so fails the
    // range check of the caller.
    return in.fail() ? 0 : std::mktime(&tm);
}

// The inverse of asideTime, also in local time. The text needs 15 characters and a terminator,
// well within the buffer.
std::string stampOf(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

class PreferenceStoreRecoveryTest : public testing::Test {
protected:
    std::filesystem::path file() const { return folder / "prefs.sqlite"; }

    /// Opens the bad file already in place and checks the whole recovery; the aside name.
    std::string expectRecovered(const std::string& originalBytes) {
        // The capture has to exist before the store is opened, since the error lines are written
        // during open().
        kb::LogCapture log;
        auto store = PreferenceStore::open(file());
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(log.contains("is unusable", LogLevel::Error));
        EXPECT_TRUE(log.contains("moved it aside to", LogLevel::Error));
        auto aside = asideFiles(folder);
        EXPECT_EQ(aside.size(), 1u);
        // This function returns a value, so it cannot use ASSERT. Leaving early keeps aside[0]
        // from being read out of an empty list.
        if (aside.empty()) return "";
        EXPECT_TRUE(log.contains(aside[0], LogLevel::Error)) << "the line names the moved file";
        // The comparison is wrapped in EXPECT_TRUE so that a mismatch does not print kilobytes of
        // binary data.
        EXPECT_TRUE(TempFolder::readFile(folder / aside[0]) == originalBytes) << "the moved file keeps its bytes";
        // The fresh store works and keeps what is set.
        EXPECT_FALSE(store->hasKey("TotalCoins"));
        EXPECT_TRUE(store->setInt("TotalCoins", 10));
        // Closing the store first means the value below has to come from the file and not from
        // this store's cache. The log is cleared because it still holds the error lines of the
        // recovery.
        store.reset();
        log.clear();
        EXPECT_EQ(PreferenceStore::open(file())->getInt("TotalCoins"), 10);
        EXPECT_FALSE(log.contains("unusable")) << "the fresh store opens cleanly";
        // Still one moved file: the second open found a good store and moved nothing.
        EXPECT_EQ(asideFiles(folder).size(), 1u);
        return aside[0];
    }

    TempFolder folder;
};

TEST_F(PreferenceStoreRecoveryTest, GarbageFileIsMovedAsideUnderATimeStampedName) {
    const std::string bytes = garbage();
    TempFolder::writeFile(file(), bytes);
    const std::time_t before = std::time(nullptr);
    const std::string aside = expectRecovered(bytes);
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(std::regex_match(aside, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})"))) << aside;
    const std::time_t stamped = asideTime(aside);
    // The stamp has whole seconds, so the range is widened by one second at each end to allow for
    // clocks read on either side of a tick.
    EXPECT_GE(stamped, before - 1);
    EXPECT_LE(stamped, after + 1);
}

TEST_F(PreferenceStoreRecoveryTest, DamagedPageFailsTheCheckAndIsMovedAside) {
    {
        auto store = PreferenceStore::open(file());
        for (int n = 0; n < 500; ++n) store->setString("Key" + std::to_string(n), std::string(40, 'v'));
    }  // closing checkpoints the WAL into the file
    // The bytes are edited in the main file alone. A WAL left beside it could still hold good
    // copies of the damaged page and hide the damage.
    ASSERT_FALSE(std::filesystem::exists(file().string() + "-wal"));
    std::string bytes = TempFolder::readFile(file());
    // The 500 values of 40 bytes come to 20,000 bytes, so the file is longer than four pages and
    // offset 2 * 4096 = 8192 lies inside it.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrite the header of the third page, a page of the table.
    for (size_t n = 0; n < 64; ++n) bytes[2 * 4096 + n] = '\xFF';
    // The first page, with the SQLite header, is untouched, so this file still looks like a
    // database, unlike the one from garbage(). The damage is found only by checking further.
    TempFolder::writeFile(file(), bytes);
    expectRecovered(bytes);
}

TEST_F(PreferenceStoreRecoveryTest, ForeignDatabaseIsMovedAside) {
    // This is a sound SQLite file, so being readable is not enough to be accepted: it has no prefs
    // table.
    exec(file(), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
    expectRecovered(TempFolder::readFile(file()));
}

TEST_F(PreferenceStoreRecoveryTest, PrefsTableOfAnotherShapeIsMovedAside) {
    // The table has the right name but no type column. It also holds a TotalCoins row, and
    // expectRecovered wants that key absent from the fresh store, so nothing may be carried over.
    exec(file(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('TotalCoins', '5');");
    expectRecovered(TempFolder::readFile(file()));
}

TEST_F(PreferenceStoreRecoveryTest, AsideNameNeverReplacesAnExistingFile) {
    // Take the names of this second and the next two, so the store must pick another.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    // If now is 12:00:00, the stamps ending 120000, 120001 and 120002 are taken, so an open that
    // happens a little later still runs into a used name.
    for (int s = 0; s < 3; ++s) {
        taken.push_back(kAsidePrefix + stampOf(now + s));
        TempFolder::writeFile(folder / taken.back(), "taken");
    }
    const std::string bytes = garbage();
    TempFolder::writeFile(file(), bytes);
    auto store = PreferenceStore::open(file());
    ASSERT_TRUE(store->isPersistent());
    for (const auto& name : taken) EXPECT_EQ(TempFolder::readFile(folder / name), "taken") << name;
    auto aside = asideFiles(folder);
    // Three taken names and one new one.
    ASSERT_EQ(aside.size(), 4u);
    int holding = 0;
    // Each comparison adds 0 or 1, so the sum shows that exactly one file received the bad bytes,
    // whatever name the store chose for it.
    for (const auto& name : aside) holding += TempFolder::readFile(folder / name) == bytes;
    EXPECT_EQ(holding, 1);
}

TEST_F(PreferenceStoreRecoveryTest, JournalFilesGoAsideWithTheFile) {
    const std::string bytes = garbage();
    TempFolder::writeFile(file(), bytes);
    TempFolder::writeFile(file().string() + "-wal", "old journal");
    TempFolder::writeFile(file().string() + "-shm", "old index");
    kb::LogCapture log;
    auto store = PreferenceStore::open(file());
    // The fresh store is made at the same path, so an old journal left there would lie beside a
    // database it does not belong to.
    EXPECT_TRUE(store->setInt("TotalCoins", 1));
    std::vector<std::string> aside = folder.entriesStartingWith(kAsidePrefix);
    ASSERT_EQ(aside.size(), 3u);
    // The bare name is a prefix of the other two and sorts first, followed by -shm and then -wal,
    // which fixes the indexes used below.
    std::sort(aside.begin(), aside.end());
    EXPECT_TRUE(TempFolder::readFile(folder / aside[0]) == bytes);
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(TempFolder::readFile(folder / aside[2]), "old journal");
}

TEST_F(PreferenceStoreRecoveryTest, ReadableStoreIsNeverMovedAside) {
    kb::LogCapture log;
    for (int run = 0; run < 3; ++run) {
        auto store = PreferenceStore::open(file());
        // Run 0 reads the default 0 for an absent key. Later runs read what the run before stored,
        // so a store that was wrongly replaced would show up as 0 again.
        EXPECT_EQ(store->getInt("Runs"), run);
        EXPECT_TRUE(store->setInt("Runs", run + 1));
    }
    // An empty file is an empty database, not a corrupt one.
    TempFolder::writeFile(folder / "empty.sqlite", "");
    EXPECT_TRUE(PreferenceStore::open(folder / "empty.sqlite")->setInt("a", 1));
    EXPECT_TRUE(folder.entriesStartingWith(kAsidePrefix).empty());
    EXPECT_TRUE(folder.entriesStartingWith("empty.sqlite.corrupt").empty());
    EXPECT_FALSE(log.contains("", LogLevel::Error));
}

TEST_F(PreferenceStoreRecoveryTest, UnreachableFolderFallsBackToMemoryWithAnError) {
    // A regular file where the folder should be: no store file can be made, even as root.
    TempFolder::writeFile(folder / "not-a-folder", "x");
    kb::LogCapture log;
    auto store = PreferenceStore::open(folder / "not-a-folder" / "prefs.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->file().empty());
    EXPECT_TRUE(log.contains("cannot be opened", LogLevel::Error));
    EXPECT_TRUE(log.contains("in-memory store", LogLevel::Error));
    EXPECT_NE(store->saveProblem().find("cannot be opened"), std::string::npos) << "the player is to be told";
    EXPECT_TRUE(PreferenceStore::openInMemory()->saveProblem().empty()) << "memory by choice is no problem";
    EXPECT_TRUE(store->setInt("TotalCoins", 7));
    EXPECT_EQ(store->getInt("TotalCoins"), 7);
    // The file in the way must be neither overwritten nor moved, as it is not the store file.
    EXPECT_EQ(TempFolder::readFile(folder / "not-a-folder"), "x");
}

TEST_F(PreferenceStoreRecoveryTest, FolderAtTheFilePathIsLeftAlone) {
    // The folder is given contents so that the checks below can tell that it was neither moved
    // aside nor replaced.
    std::filesystem::create_directories(file() / "inside");
    kb::LogCapture log;
    auto store = PreferenceStore::open(file());
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains("in-memory store", LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
    EXPECT_TRUE(folder.entriesStartingWith(kAsidePrefix).empty());
}

TEST_F(PreferenceStoreRecoveryTest, ReadOnlyFolderFallsBackToMemoryWithAnError) {
    kbtest::PermissionsApply permissions;  // also as root
    if (!permissions) GTEST_SKIP() << permissions.reason();
    const auto locked = folder / "locked";
    std::filesystem::create_directories(locked);
    ::chmod(locked.c_str(), 0555);
    kb::LogCapture log;
    auto store = PreferenceStore::open(locked / "prefs.sqlite");
    ::chmod(locked.c_str(), 0755);
    // The folder is writable again by now, yet the store stays in memory: the choice was made when
    // it was opened.
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains("in-memory store", LogLevel::Error));
    EXPECT_TRUE(store->setString("CompanyName", "Kerbside"));
}

TEST_F(PreferenceStoreRecoveryTest, ReadOnlyFileIsLeftAloneAndMemoryIsUsed) {
    kbtest::PermissionsApply permissions;  // also as root
    if (!permissions) GTEST_SKIP() << permissions.reason();
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // its mode changes and its bytes are read.
    PreferenceStore::open(file())->setInt("TotalCoins", 900);
    ::chmod(file().c_str(), 0444);
    const std::string bytes = TempFolder::readFile(file());
    kb::LogCapture log;
    auto store = PreferenceStore::open(file());
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains("read-only", LogLevel::Error));
    EXPECT_TRUE(log.contains("in-memory store", LogLevel::Error));
    EXPECT_NE(store->saveProblem().find("read-only"), std::string::npos) << "the player is to be told";
    // The store is closed before the bytes are compared, so that closing is covered by the check
    // too.
    store.reset();
    EXPECT_TRUE(TempFolder::readFile(file()) == bytes);
    EXPECT_TRUE(folder.entriesStartingWith(kAsidePrefix).empty());
    ::chmod(file().c_str(), 0644);
    // With write permission back, the old value is still found, so falling back to memory cost the
    // player nothing that was stored.
    EXPECT_EQ(PreferenceStore::open(file())->getInt("TotalCoins"), 900);
}

}  // namespace
