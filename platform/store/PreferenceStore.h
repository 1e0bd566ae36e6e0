#pragma once
// The engine's preference store: one flat, persistent map from a text key to a
// 32-bit integer, a 32-bit float or a string, kept in SQLite.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/StoreRow.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kb {

class WriteStamp;

/// Typed key-value store on SQLite (WAL journal, synchronous=NORMAL).
///
/// - An absent key, or a key that holds another type than the one asked for,
///   reads as 0, 0.0f or "". `hasKey` tells a written key from an absent one,
///   whatever its type. Nothing is ever deleted.
/// - Every set is one prepared upsert in its own transaction, committed before
///   the set returns; a failed set is logged and returns false.
/// - Cache: the store remembers what it knows to be stored, so a get after the first
///   read of a key, and a set that would store the value already stored, cost no SQL.
///   The cache stays exact with other writers: every store renews a shared stamp
///   beside the file after each commit (see WriteStamp) and empties its cache when
///   the stamp was renewed by someone else. Only writers that are not a
///   PreferenceStore (an SQLite shell on the file) go unseen until the next open.
///   Without a stamp (it cannot be created), every get reads the database and
///   every set writes.
/// - One thread at a time; do not fork with a store open (SQLite's own rule).
class PreferenceStore {
public:
    /// Opens or creates the store file. A corrupt or foreign file is moved aside to
    /// `<name>.corrupt-YYYYmmdd-HHMMSS` and a fresh store is made; when no file store
    /// can be had, an in-memory store is returned (see isPersistent). Never null.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
    /// Opens a store that lives in memory only and ends with the object.
    static std::unique_ptr<PreferenceStore> openInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored integer, or 0 when the key is absent or holds another type.
    int32_t getInt(std::string_view key) const;
    /// Stores an integer; true once committed.
    bool setInt(std::string_view key, int32_t value);
    /// The stored float, or 0.0f when the key is absent or holds another type.
    float getFloat(std::string_view key) const;
    /// Stores a float; true once committed.
    bool setFloat(std::string_view key, float value);
    /// The stored string, or "" when the key is absent or holds another type.
    std::string getString(std::string_view key) const;
    /// Stores a string; true once committed.
    bool setString(std::string_view key, std::string_view value);
    /// True when the key has been written, with any type.
    bool hasKey(std::string_view key) const;

    /// True when sets reach a file that outlives the process.
    bool isPersistent() const { return !file_.empty(); }
    /// Why progress is not being kept, for the player to be told: the store file
    /// could not be opened (this store stands in, in memory), or a set failed.
    /// Empty while every set has been kept, and for a store in memory by choice.
    /// Once set it stays: what was lost stays lost.
    const std::string& saveProblem() const { return saveProblem_; }
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    /// True when gets and unchanged sets are answered from the (exact) cache.
    bool isCached() const { return cached_; }
    /// Every key that reads as a value, in key order (a copy of the store for a
    /// replay or a report); keys an outside edit left unreadable are skipped.
    std::vector<StoreRow> rows() const;
    /// Stores one row as its typed set would; true once committed.
    bool setRow(const StoreRow& row);
    /// Runs SQLite's full integrity check: "ok", or the problems it found.
    std::string checkIntegrity() const;

private:
    /// Type tags as stored in the type column; Absent is never stored.
    enum class ValueType : uint8_t { Absent = 0, Int = 1, Float = 2, String = 3 };

    /// What one key holds.
    struct Entry {
        ValueType type = ValueType::Absent;
        int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };

    /// Transparent hash so that lookups by string_view allocate nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    PreferenceStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* select, std::filesystem::path file,
                    std::unique_ptr<WriteStamp> stamp);

    /// The entry for key: from the cache when exact, else read from the database.
    const Entry& lookup(std::string_view key) const;
    /// Reads key from the database into out; false on an SQLite error (logged).
    bool load(std::string_view key, Entry& out) const;
    /// Empties the cache when another writer has committed since the last look.
    void sync() const;
    /// The cached entry when the cache holds key; else null.
    const Entry* known(std::string_view key) const;
    /// Binds key and type to the upsert whose value is already bound, and commits.
    /// On success, slot is the cache entry to fill with the new value, or null.
    bool commit(std::string_view key, ValueType type, Entry*& slot);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::filesystem::path file_;
    std::unique_ptr<WriteStamp> stamp_;
    bool cached_ = false;
    std::string saveProblem_;
    int failedSets_ = 0;  // consecutive failures, to keep a failing disk from flooding the log
    mutable std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> cache_;
    mutable Entry scratch_;  // lookup result when not cached
};

}  // namespace kb
