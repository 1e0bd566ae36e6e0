// Typed values, absent values, presence, persistence and awkward text, on every kind
// of store: in memory, a file, and a file that another store has open too.

#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using kb::PreferenceStore;
using kbtest::TempFolder;

// SharedFile repeats the File tests with a second connection open on the same file, so locking and
// cache checks are exercised with another user present.
enum class StoreKind { Memory, File, SharedFile };

std::string kindName(const testing::TestParamInfo<StoreKind>& info) {
    switch (info.param) {
        case StoreKind::Memory: return "Memory";
        case StoreKind::File: return "File";
        case StoreKind::SharedFile: return "SharedFile";
    }
    // Reached only for a value outside the enum. A new kind needs its own case here, because the
    // result becomes part of the test's name.
    return "?";
}

/// What the three typed reads and the presence test give for one key.
struct Reads {
    // A key holds one type at a time, so at most one of the three values differs from its default.
    // The presence flag tells a stored 0 or empty text from a key that was never written.
    int32_t i;
    float f;
    std::string s;
    bool present;
};

Reads readAll(const PreferenceStore& store, std::string_view key) {
    return {store.getInt(key), store.getFloat(key), store.getString(key), store.hasKey(key)};
}

/// Runs a raw SQL query on a store file; the first column of each row.
std::vector<std::string> query(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Opened read-only, so a query can neither create the file nor change it. A failure to open or
    // prepare gives an empty list, which callers notice because they compare with the rows they
    // expect.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                // SQLite returns a null pointer for an SQL NULL, and a std::string cannot be built
                // from one.
                rows.emplace_back(text != nullptr ? text : "NULL");
            }
        }
        // The statement has to be finalized before the close, since sqlite3_close refuses a
        // connection that still has statements. Both calls accept null, so the failure paths need
        // no branches of their own.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// Each test runs once per StoreKind with a fresh fixture, so no values carry over from one test to
// another. Tests that look at the file itself ask persistent() first, because a memory store has
// none.
class PreferenceStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = open(); }

    /// A store of the kind under test on the named file; for SharedFile, another
    /// store keeps the same file open beside it.
    std::unique_ptr<PreferenceStore> open(const std::string& name = "prefs.sqlite") {
        switch (GetParam()) {
            case StoreKind::Memory: return PreferenceStore::openInMemory();
            case StoreKind::File: return PreferenceStore::open(folder / name);
            case StoreKind::SharedFile:
                // The sibling is opened first and kept in the fixture, so it stays open for the
                // whole test unless the test clears the list. No test writes through it.
                siblings.push_back(PreferenceStore::open(folder / name));
                return PreferenceStore::open(folder / name);
        }
        return nullptr;
    }
    bool persistent() const { return GetParam() != StoreKind::Memory; }
    std::filesystem::path file() const { return folder / "prefs.sqlite"; }

    // Members are destroyed in reverse order, so the stores close before the folder that holds
    // their files goes. Keep the folder declared first.
    TempFolder folder;
    std::vector<std::unique_ptr<PreferenceStore>> siblings;
    std::unique_ptr<PreferenceStore> store;
};

void expectReads(const PreferenceStore& store, std::string_view key, const Reads& expected) {
    Reads r = readAll(store, key);
    EXPECT_EQ(r.i, expected.i);
    // NaN is unequal to itself, so it needs its own test. Other floats are compared by their bits,
    // because == would take -0.0 for 0.0.
    if (std::isnan(expected.f)) {
        EXPECT_TRUE(std::isnan(r.f));
    } else {
        EXPECT_EQ(std::bit_cast<uint32_t>(r.f), std::bit_cast<uint32_t>(expected.f)) << r.f;
    }
    EXPECT_EQ(r.s, expected.s);
    EXPECT_EQ(r.present, expected.present);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreTest,
                         testing::Values(StoreKind::Memory, StoreKind::File, StoreKind::SharedFile), kindName);

TEST_P(PreferenceStoreTest, OpensTheKindAsked) {
    EXPECT_EQ(store->isPersistent(), GetParam() != StoreKind::Memory);
    EXPECT_TRUE(store->isCached());
    EXPECT_EQ(store->checkIntegrity(), "ok");
}

TEST_P(PreferenceStoreTest, TypedReadsAbsentValuesAndPresence) {
    // The expected reads list all four results, so every case also checks that reading a key as
    // the wrong type gives the default and not a conversion. The text "12" read as an int gives 0,
    // not 12.
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> write;
        Reads expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"never written", [](PreferenceStore&) {}, {0, 0.0f, "", false}},
        {"int", [](PreferenceStore& s) { s.setInt("k", 7); }, {7, 0.0f, "", true}},
        {"int 0 is present", [](PreferenceStore& s) { s.setInt("k", 0); }, {0, 0.0f, "", true}},
        {"int min", [](PreferenceStore& s) { s.setInt("k", INT32_MIN); }, {INT32_MIN, 0.0f, "", true}},
        {"int max", [](PreferenceStore& s) { s.setInt("k", INT32_MAX); }, {INT32_MAX, 0.0f, "", true}},
        {"float", [](PreferenceStore& s) { s.setFloat("k", 2.5f); }, {0, 2.5f, "", true}},
        {"float 0 is present", [](PreferenceStore& s) { s.setFloat("k", 0.0f); }, {0, 0.0f, "", true}},
        {"float keeps every bit", [](PreferenceStore& s) { s.setFloat("k", 0.1f); }, {0, 0.1f, "", true}},
        {"float smallest", [](PreferenceStore& s) { s.setFloat("k", std::numeric_limits<float>::denorm_min()); },
         {0, std::numeric_limits<float>::denorm_min(), "", true}},
        {"float infinity", [](PreferenceStore& s) { s.setFloat("k", -INFINITY); }, {0, -INFINITY, "", true}},
        {"float NaN", [nan](PreferenceStore& s) { s.setFloat("k", nan); }, {0, nan, "", true}},
        {"string", [](PreferenceStore& s) { s.setString("k", "abc"); }, {0, 0.0f, "abc", true}},
        {"empty string is present", [](PreferenceStore& s) { s.setString("k", ""); }, {0, 0.0f, "", true}},
        {"string that looks like a number", [](PreferenceStore& s) { s.setString("k", "12"); },
         {0, 0.0f, "12", true}},
        {"int then string", [](PreferenceStore& s) { s.setInt("k", 5); s.setString("k", "x"); },
         {0, 0.0f, "x", true}},
        {"string then float", [](PreferenceStore& s) { s.setString("k", "x"); s.setFloat("k", 1.5f); },
         {0, 1.5f, "", true}},
        {"float then int", [](PreferenceStore& s) { s.setFloat("k", 1.5f); s.setInt("k", 3); },
         {3, 0.0f, "", true}},
        {"int overwritten", [](PreferenceStore& s) { s.setInt("k", 1); s.setInt("k", -9); }, {-9, 0.0f, "", true}},
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.what);
        // Every case uses the key "k", so each one gets its own file, such as case3.sqlite.
        // Sharing one would let a value from an earlier case show up in "never written".
        const std::string name = "case" + std::to_string(n) + ".sqlite";
        auto writer = open(name);
        c.write(*writer);
        // The writer may answer from its cache, so this checks the cache as well as the set. The
        // fresh store below has to read the file.
        expectReads(*writer, "k", c.expected);
        // What a store that did not write it finds in the file.
        if (persistent()) expectReads(*PreferenceStore::open(folder / name), "k", c.expected);
    }
}

TEST_P(PreferenceStoreTest, NegativeZeroIsAChangeFromZero) {
    ASSERT_TRUE(store->setFloat("f", 0.0f));
    // 0.0f == -0.0f is true, so a store that skips unchanged sets by comparing with == would drop
    // this one and keep the positive zero. The sign bit is tested for the same reason.
    ASSERT_TRUE(store->setFloat("f", -0.0f));
    EXPECT_TRUE(std::signbit(store->getFloat("f")));
    if (persistent()) {
        EXPECT_TRUE(std::signbit(PreferenceStore::open(file())->getFloat("f")));
    }
}

TEST_P(PreferenceStoreTest, KeysAreCaseSensitiveAndExact) {
    store->setInt("TotalCoins", 1);
    // These three differ from the stored key in case, by a trailing space and by a missing last
    // letter, so they rule out case folding, trimming and prefix matching.
    EXPECT_FALSE(store->hasKey("totalcoins"));
    EXPECT_FALSE(store->hasKey("TotalCoins "));
    EXPECT_FALSE(store->hasKey("TotalCoin"));
    EXPECT_EQ(store->getInt("TotalCoins"), 1);
}

TEST_P(PreferenceStoreTest, UnchangedSetsKeepTheValue) {
    for (int n = 0; n < 3; ++n) {
        // From the second round on nothing changes, and the set must still report success: true
        // means the value is stored, not that something was written.
        EXPECT_TRUE(store->setInt("i", 4));
        EXPECT_TRUE(store->setFloat("f", 0.5f));
        EXPECT_TRUE(store->setString("s", "same"));
    }
    EXPECT_EQ(store->getInt("i"), 4);
    EXPECT_EQ(store->getFloat("f"), 0.5f);
    EXPECT_EQ(store->getString("s"), "same");
}

// Text that would break string-built SQL, or a careless encoding.
const std::vector<std::string> kAwkwardTexts = {
    "'); DROP TABLE prefs;--",
    "\"; DELETE FROM prefs; --",
    "it's",
    "two  spaces and a trailing one ",
    " ",
    "%s %d %n",
    "?1 :key @value $x",
    "line\nbreak\ttab\r",
    "Ünïcödé — ✓ 🚌 バス 公交车 автобус",
    "\\backslash\\",
    std::string(5000, 'x'),
};

TEST_P(PreferenceStoreTest, AwkwardKeysAndValuesRoundTrip) {
    for (size_t n = 0; n < kAwkwardTexts.size(); ++n) {
        const std::string& text = kAwkwardTexts[n];
        // The same text serves as key and as value, since the two take separate ways into the SQL.
        // With the two sets below, each text adds three rows.
        ASSERT_TRUE(store->setString(text, text)) << text;
        ASSERT_TRUE(store->setString("value" + std::to_string(n), text)) << text;
        ASSERT_TRUE(store->setInt(text + "#int", static_cast<int32_t>(n))) << text;
    }
    auto reader = persistent() ? PreferenceStore::open(file()) : nullptr;
    // The writing store and, for files, a freshly opened one are checked alike. The reader is null
    // for a memory store, whose contents no other store can open.
    for (const PreferenceStore* s : {store.get(), reader.get()}) {
        if (s == nullptr) continue;
        for (size_t n = 0; n < kAwkwardTexts.size(); ++n) {
            const std::string& text = kAwkwardTexts[n];
            EXPECT_EQ(s->getString(text), text);
            EXPECT_EQ(s->getString("value" + std::to_string(n)), text);
            EXPECT_EQ(s->getInt(text + "#int"), static_cast<int32_t>(n));
        }
        // A lone quote was never stored as a key, so finding it would mean that one of the texts
        // had been split.
        EXPECT_FALSE(s->hasKey("'"));
    }
    if (persistent()) {
        // The 11 texts with three keys each must give 33 rows. A dropped table, a deleted row or
        // two keys merged into one would change the count.
        EXPECT_EQ(query(file(), "SELECT count(*) FROM prefs"),
                  std::vector<std::string>{std::to_string(3 * kAwkwardTexts.size())});
    }
}

TEST_P(PreferenceStoreTest, EmbeddedNulAndEmptyKeyAreStoredAsGiven) {
    // The length is passed because the constructor from a C string would stop at the NUL and hold
    // just "a".
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(store->setString(withNul, withNul));
    ASSERT_TRUE(store->setInt("", 3));
    EXPECT_EQ(store->getString(withNul), withNul);
    // A key cut off at the NUL would have been stored as "a" and found here.
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt(""), 3);
}

// Only a file can be open in two stores: this runs on the file kinds alone.
class FileStoreTest : public PreferenceStoreTest {};
// The derived suite needs its own instantiation. It does not run the tests of PreferenceStoreTest
// again, as those belong to that suite's name.
INSTANTIATE_TEST_SUITE_P(Kinds, FileStoreTest, testing::Values(StoreKind::File, StoreKind::SharedFile), kindName);

TEST_P(FileStoreTest, SetsAreVisibleToEveryStoreOfTheFile) {
    auto second = PreferenceStore::open(file());
    // Reads first, so that both caches hold the key.
    EXPECT_EQ(store->getInt("TotalCoins"), 0);
    EXPECT_EQ(second->getInt("TotalCoins"), 0);
    // The second store has just cached 0 for this key, so reading 100 below shows that a cached
    // value is not trusted once another store has written. The next two lines check the opposite
    // direction.
    ASSERT_TRUE(store->setInt("TotalCoins", 100));
    EXPECT_EQ(second->getInt("TotalCoins"), 100);
    ASSERT_TRUE(second->setInt("TotalCoins", 50));
    EXPECT_EQ(store->getInt("TotalCoins"), 50);
    // The first store last wrote 100: setting 100 again is a change now, not a skip.
    ASSERT_TRUE(store->setInt("TotalCoins", 100));
    EXPECT_EQ(second->getInt("TotalCoins"), 100);
    // The raw query goes round both caches and confirms what is really in the file.
    EXPECT_EQ(query(file(), "SELECT value FROM prefs WHERE key = 'TotalCoins'"), std::vector<std::string>{"100"});
}

TEST_P(PreferenceStoreTest, PersistsAcrossReopen) {
    if (!persistent()) {
        store->setInt("TotalCoins", 5);
        // Each in-memory store is separate, so there is nothing to reopen and a new one starts
        // empty.
        EXPECT_FALSE(PreferenceStore::openInMemory()->hasKey("TotalCoins"));
        return;
    }
    ASSERT_TRUE(store->setInt("TotalCoins", 1250));
    ASSERT_TRUE(store->setFloat("EffectsVolume", 0.75f));
    ASSERT_TRUE(store->setString("NumberPlate", "KB 1234"));
    ASSERT_TRUE(store->setInt("FirstTime", 0));
    store.reset();
    // The siblings have to close as well as the main store, so that no connection to the file
    // remains and the values below come from disk alone.
    siblings.clear();
    store = PreferenceStore::open(file());
    EXPECT_EQ(store->getInt("TotalCoins"), 1250);
    EXPECT_EQ(store->getFloat("EffectsVolume"), 0.75f);
    EXPECT_EQ(store->getString("NumberPlate"), "KB 1234");
    // getInt would return 0 with or without the row, so only hasKey can show that the stored zero
    // survived.
    EXPECT_TRUE(store->hasKey("FirstTime"));
    EXPECT_FALSE(store->hasKey("CompanyName"));
}

// The file itself: WAL journal, one row per key with its type, nothing else.
TEST(PreferenceStoreFileTest, FileHoldsOneTypedRowPerKeyInWalMode) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    {
        auto store = PreferenceStore::open(file);
        store->setInt("a", 1);
        store->setFloat("b", 0.5f);
        store->setString("c", "x");
        // Setting the key again must replace its row: the listing below has one "a", with the
        // value 2.
        store->setInt("a", 2);
        // The store is still open here, and the query uses a connection of its own. WAL mode is
        // recorded in the database file, so the second connection reports it too.
        EXPECT_EQ(query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        // The type column holds 1 for an int, 2 for a float and 3 for a string, so "b=2:0.5" is a
        // float. These numbers are part of the file format, and existing files depend on them.
        EXPECT_EQ(query(file, "SELECT key || '=' || type || ':' || value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"a=1:2", "b=2:0.5", "c=3:x"}));
    }
}

TEST(PreferenceStoreFileTest, FailedSetIsLoggedAndReportedWhileAnotherWriterHoldsTheFile) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    auto store = PreferenceStore::open(file);
    ASSERT_TRUE(store->setInt("TotalCoins", 1));
    // An outside connection takes the write lock and keeps it past the busy timeout.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing any row. In WAL mode readers
    // are not blocked by it, so getInt further down still works while the set fails.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    kb::LogCapture log;
    EXPECT_TRUE(store->saveProblem().empty());
    EXPECT_FALSE(store->setInt("TotalCoins", 2));
    EXPECT_TRUE(log.contains("cannot set 'TotalCoins'", kb::LogLevel::Error));
    EXPECT_NE(store->saveProblem().find("TotalCoins"), std::string::npos) << "the player is to be told";
    // The failed value must not stay in the cache: the store goes on reporting 1, which is what
    // the file holds.
    EXPECT_EQ(store->getInt("TotalCoins"), 1);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The same value as in the failed set. Had the store remembered 2 as written, it would skip
    // this set as unchanged and the file would keep 1, which the last check would show.
    EXPECT_TRUE(store->setInt("TotalCoins", 2));
    EXPECT_TRUE(log.contains("sets succeed again", kb::LogLevel::Info));
    // A later success does not clear the problem, unlike the log, which reports that sets work
    // again.
    EXPECT_FALSE(store->saveProblem().empty()) << "the lost set stays lost";
    EXPECT_EQ(PreferenceStore::open(file)->getInt("TotalCoins"), 2);
}

// The listing a replay copies: every key with its type, in key order, and
// the same rows set into another store read back the same.
TEST(PreferenceStoreRows, ListEveryTypeAndCopyExactly) {
    auto store = PreferenceStore::openInMemory();
    store->setInt("TotalCoins", -3);
    store->setFloat("BgVolume", 0.125f);
    store->setString("CompanyName", "Bus Co");
    store->setString("Empty", "");
    const std::vector<kb::StoreRow> rows = store->rows();
    // The order is by key and not by time of setting: TotalCoins was set first and is listed last.
    // Fields that do not belong to a row's type stay at zero or empty, so whole rows can be
    // compared.
    const std::vector<kb::StoreRow> want = {
        {"BgVolume", kb::StoreRow::Type::Float, 0, 0.125f, ""},
        {"CompanyName", kb::StoreRow::Type::String, 0, 0, "Bus Co"},
        {"Empty", kb::StoreRow::Type::String, 0, 0, ""},
        {"TotalCoins", kb::StoreRow::Type::Int, -3, 0, ""},
    };
    EXPECT_EQ(rows, want);
    auto copy = PreferenceStore::openInMemory();
    // setRow has to pick the right kind of set from the row's type, otherwise the copy's listing
    // would differ from the original below.
    for (const auto& row : rows) EXPECT_TRUE(copy->setRow(row));
    EXPECT_EQ(copy->rows(), rows);
    EXPECT_TRUE(copy->hasKey("Empty")) << "a stored empty text is a row, not an absent key";
}

}  // namespace
