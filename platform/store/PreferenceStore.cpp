#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/WriteStamp.h"

namespace fs = std::filesystem;

namespace kb {
namespace {

// Long enough to ride out another process's commit, short enough not to hang a frame
// for long when another instance holds the file.
constexpr int kBusyTimeoutMs = 1000;
// SQLite's default SQLITE_MAX_LENGTH; longer texts are refused before binding.
constexpr size_t kMaxTextBytes = 1'000'000'000;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"  // schema version, for a future migration
    "COMMIT;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";

/// How far an attempt to open a store file got.
enum class Outcome { Ok, Corrupt, Failed };

/// One attempt to open a store: the connection and its statements, or why not.
struct Attempt {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    Outcome outcome = Outcome::Ok;
    std::string reason;

    Attempt& fail(Outcome o, std::string why) {
        outcome = o;
        reason = std::move(why);
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close_v2(db);
        db = nullptr;
        upsert = select = nullptr;
        return *this;
    }
};

// Only a file SQLite calls not-a-database or malformed is set aside; busy, I/O and
// permission errors leave a possibly good file alone.
Outcome classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Failed;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* msg = sqlite3_errmsg(db);
        if (msg != nullptr && text != msg) text += std::string(": ") + msg;
    }
    return text;
}

/// Runs one statement, collecting the first column of each row; SQLITE_OK when done.
int run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (rows == nullptr) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows->emplace_back(text != nullptr ? text : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Checks that db holds our table, or nothing at all (then empty is set); reads only.
Attempt& inspectSchema(Attempt& a, bool& empty) {
    std::vector<std::string> rows;
    int rc = run(a.db, "SELECT name || ':' || pk FROM pragma_table_info('prefs') ORDER BY cid", &rows);
    if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
    if (!rows.empty()) {
        if (rows != std::vector<std::string>{"key:1", "type:0", "value:0"})
            return a.fail(Outcome::Corrupt, "wrong schema: table prefs has other columns");
        empty = false;
        return a;
    }
    rc = run(a.db, "SELECT count(*) FROM sqlite_master", &rows);
    if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
    if (rows.empty() || rows[0] != "0")
        return a.fail(Outcome::Corrupt, "wrong schema: a database without a prefs table");
    empty = true;
    return a;
}

/// Opens name (a file, or ":memory:"), checks it and prepares the statements.
Attempt connect(const std::string& name, bool inMemory) {
    Attempt a;
    int rc = sqlite3_open_v2(name.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return a.fail(Outcome::Failed, describe(a.db, rc));
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);

    bool empty = true;
    if (!inMemory) {
        // Until the file has passed, nothing may write to it: closing would otherwise
        // checkpoint a WAL into a bad file and delete the WAL.
        sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // quick_check reads every page, so a damaged file is caught here, not on a later get.
        std::vector<std::string> rows;
        rc = run(a.db, "PRAGMA quick_check", &rows);
        if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
        if (rows.size() != 1 || rows[0] != "ok")
            return a.fail(Outcome::Corrupt, "quick_check: " + (rows.empty() ? std::string("no result") : rows[0]));
        if (inspectSchema(a, empty).outcome != Outcome::Ok) return a;
        if (sqlite3_db_readonly(a.db, "main") == 1) return a.fail(Outcome::Failed, "the file is read-only");

        rows.clear();
        rc = run(a.db, "PRAGMA journal_mode = WAL", &rows);
        if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
        if (rows.empty() || rows[0] != "wal")
            logWarning("preference store " + name + ": WAL journal unavailable, using '" +
                       (rows.empty() ? std::string("?") : rows[0]) + "'");
        // In WAL, NORMAL keeps every commit across a process crash (not a power cut).
        rc = run(a.db, "PRAGMA synchronous = NORMAL");
        if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
        sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (empty) {
        rc = sqlite3_exec(a.db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = describe(a.db, rc);
            sqlite3_exec(a.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return a.fail(classify(rc), "cannot create the table: " + why);
        }
    }
    rc = sqlite3_prepare_v3(a.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &a.upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(a.db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &a.select, nullptr);
    if (rc != SQLITE_OK) return a.fail(classify(rc), describe(a.db, rc));
    return a;
}

/// rename(2) that never replaces an existing target; 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File system without RENAME_NOREPLACE: the caller has checked that `to` is free.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool anyExists(const std::string& base) {
    std::error_code ec;
    return fs::exists(base, ec) || fs::exists(base + "-wal", ec) || fs::exists(base + "-shm", ec);
}

/// Renames file and its -wal/-shm to `<file>.corrupt-YYYYmmdd-HHMMSS[-n]`; the new name, or none.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string from = file.string();
    const std::string base = from + ".corrupt-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        if (anyExists(to)) continue;
        int rc = renameNoReplace(from, to);
        if (rc == EEXIST) continue;
        if (rc != 0) {
            error = std::strerror(rc);
            return std::nullopt;
        }
        // The journal files go with it: a stale -wal beside a fresh file would be replayed into it.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ec;
            if (!fs::exists(from + suffix, ec)) continue;
            rc = renameNoReplace(from + suffix, to + suffix);
            if (rc != 0) {
                error = std::string("moved the file to ") + to + " but not its " + suffix + ": " + std::strerror(rc);
                return std::nullopt;
            }
        }
        return fs::path(to);
    }
    error = "no free name beside " + base;
    return std::nullopt;
}

bool fits(std::string_view text) { return text.size() <= kMaxTextBytes; }

// A null pointer would bind SQL NULL; an empty view may have one.
const char* textOf(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
    const std::string name = file.string();
    Attempt a = connect(name, false);
    if (a.outcome == Outcome::Corrupt) {
        std::string error;
        std::optional<fs::path> aside = moveAside(file, error);
        if (!aside) {
            logError("preference store " + name + " is unusable (" + a.reason + ") and could not be moved aside (" +
                     error + "); using an in-memory store, preferences will not be kept after this run");
            auto standIn = openInMemory();
            standIn->saveProblem_ = "the save file " + name + " is unusable (" + a.reason + ")";
            return standIn;
        }
        logError("preference store " + name + " is unusable (" + a.reason + "); moved it aside to " +
                 aside->string() + " and started a fresh store");
        a = connect(name, false);
        if (a.outcome == Outcome::Corrupt) a.outcome = Outcome::Failed;  // never loop on a fresh file
    }
    if (a.outcome == Outcome::Ok) {
        std::unique_ptr<WriteStamp> stamp = WriteStamp::open(file);
        if (!stamp) logWarning("preference store " + name + ": no write stamp, so every get reads the database");
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(a.db, a.upsert, a.select, file, std::move(stamp)));
    }

    logError("preference store " + name + " cannot be opened (" + a.reason +
             "); using an in-memory store, preferences will not be kept after this run");
    auto standIn = openInMemory();
    standIn->saveProblem_ = "the save file " + name + " cannot be opened (" + a.reason + ")";
    return standIn;
}

std::unique_ptr<PreferenceStore> PreferenceStore::openInMemory() {
    Attempt a = connect(":memory:", true);
    // Only exhausted memory fails here; the store then holds nothing and every set fails.
    if (a.outcome != Outcome::Ok) logError("in-memory preference store cannot be created (" + a.reason + ")");
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(a.db, a.upsert, a.select, {}, nullptr));
    store->cached_ = true;  // nobody else can see a private in-memory database
    return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* select, fs::path file,
                                 std::unique_ptr<WriteStamp> stamp)
    : db_(db),
      upsert_(upsert),
      select_(select),
      file_(std::move(file)),
      stamp_(std::move(stamp)),
      cached_(stamp_ != nullptr) {}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close_v2(db_);
}

int32_t PreferenceStore::getInt(std::string_view key) const {
    const Entry& e = lookup(key);
    return e.type == ValueType::Int ? e.i : 0;
}

float PreferenceStore::getFloat(std::string_view key) const {
    const Entry& e = lookup(key);
    return e.type == ValueType::Float ? e.f : 0.0f;
}

std::string PreferenceStore::getString(std::string_view key) const {
    const Entry& e = lookup(key);
    return e.type == ValueType::String ? e.s : std::string();
}

bool PreferenceStore::hasKey(std::string_view key) const { return lookup(key).type != ValueType::Absent; }

bool PreferenceStore::setInt(std::string_view key, int32_t value) {
    if (const Entry* old = known(key); old != nullptr && old->type == ValueType::Int && old->i == value) return true;
    if (upsert_ != nullptr) sqlite3_bind_int(upsert_, 3, value);
    Entry* e = nullptr;
    if (!commit(key, ValueType::Int, e)) return false;
    if (e != nullptr) {
        e->type = ValueType::Int;
        e->i = value;
        e->s.clear();
    }
    return true;
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    // Bitwise, so that 0.0 and -0.0 differ and an unchanged NaN is still unchanged.
    if (const Entry* old = known(key); old != nullptr && old->type == ValueType::Float &&
                                       std::bit_cast<uint32_t>(old->f) == std::bit_cast<uint32_t>(value))
        return true;
    // Exact: every float is a double. SQLite stores a NaN as NULL, read back as NaN.
    if (upsert_ != nullptr) sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    Entry* e = nullptr;
    if (!commit(key, ValueType::Float, e)) return false;
    if (e != nullptr) {
        e->type = ValueType::Float;
        e->f = value;
        e->s.clear();
    }
    return true;
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    if (const Entry* old = known(key); old != nullptr && old->type == ValueType::String && old->s == value)
        return true;
    if (!fits(value)) {
        logError("preference store: value of '" + std::string(key.substr(0, 200)) + "' is too long to store");
        return false;
    }
    if (upsert_ != nullptr)
        sqlite3_bind_text(upsert_, 3, textOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    Entry* e = nullptr;
    if (!commit(key, ValueType::String, e)) return false;
    if (e != nullptr) {
        e->type = ValueType::String;
        e->s.assign(value);
    }
    return true;
}

std::string PreferenceStore::checkIntegrity() const {
    if (db_ == nullptr) return "no database";
    std::vector<std::string> rows;
    int rc = run(db_, "PRAGMA integrity_check", &rows);
    if (rc != SQLITE_OK) return describe(db_, rc);
    std::string result;
    for (const auto& row : rows) result += (result.empty() ? "" : "; ") + row;
    return result;
}

std::vector<StoreRow> PreferenceStore::rows() const {
    std::vector<StoreRow> out;
    if (db_ == nullptr) return out;
    std::vector<std::string> keys;
    if (int rc = run(db_, "SELECT key FROM prefs ORDER BY key", &keys); rc != SQLITE_OK) {
        logError("preference store: cannot list the keys (" + describe(db_, rc) + ")");
        return out;
    }
    for (const std::string& key : keys) {
        Entry e;
        if (!load(key, e) || e.type == ValueType::Absent) continue;
        StoreRow row;
        row.key = key;
        row.type = static_cast<StoreRow::Type>(e.type);
        row.i = e.i;
        row.f = e.f;
        row.s = e.s;
        out.push_back(std::move(row));
    }
    return out;
}

bool PreferenceStore::setRow(const StoreRow& row) {
    switch (row.type) {
        case StoreRow::Type::Int: return setInt(row.key, row.i);
        case StoreRow::Type::Float: return setFloat(row.key, row.f);
        case StoreRow::Type::String: return setString(row.key, row.s);
    }
    return false;
}

const PreferenceStore::Entry& PreferenceStore::lookup(std::string_view key) const {
    if (!cached_) {
        if (!load(key, scratch_)) scratch_ = Entry{};
        return scratch_;
    }
    sync();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    Entry e;
    if (!load(key, e)) {
        scratch_ = Entry{};  // not cached, so the next get asks the database again
        return scratch_;
    }
    return cache_.emplace(std::string(key), std::move(e)).first->second;
}

bool PreferenceStore::load(std::string_view key, Entry& out) const {
    out.type = ValueType::Absent;
    out.s.clear();
    if (select_ == nullptr) return false;
    if (!fits(key)) return true;  // no such key can be stored
    sqlite3_bind_text(select_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    bool ok = true;
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_int(select_, 0)) {
            case static_cast<int>(ValueType::Int): {
                int64_t v = sqlite3_column_int64(select_, 1);
                // Only an outside edit stores a wider integer; it reads as absent, not truncated.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    out.type = ValueType::Int;
                    out.i = static_cast<int32_t>(v);
                }
                break;
            }
            case static_cast<int>(ValueType::Float):
                out.type = ValueType::Float;
                out.f = sqlite3_column_type(select_, 1) == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(select_, 1));
                break;
            case static_cast<int>(ValueType::String): {
                out.type = ValueType::String;
                const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 1));
                int size = sqlite3_column_bytes(select_, 1);
                if (text != nullptr) out.s.assign(text, static_cast<size_t>(size));
                break;
            }
            default:
                break;  // an unknown type tag (outside edit) reads as absent
        }
    } else if (rc != SQLITE_DONE) {
        logError("preference store: cannot read '" + std::string(key.substr(0, 200)) + "' (" + describe(db_, rc) +
                 ")");
        ok = false;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return ok;
}

void PreferenceStore::sync() const {
    if (stamp_ != nullptr && stamp_->changedElsewhere()) cache_.clear();
}

const PreferenceStore::Entry* PreferenceStore::known(std::string_view key) const {
    if (!cached_) return nullptr;
    sync();
    auto it = cache_.find(key);
    return it != cache_.end() ? &it->second : nullptr;
}

bool PreferenceStore::commit(std::string_view key, ValueType type, Entry*& slot) {
    int rc = SQLITE_MISUSE;
    std::string why = "the store has no database";
    if (upsert_ != nullptr) {
        if (fits(key)) {
            rc = sqlite3_bind_text(upsert_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
            // Outside an explicit transaction, the statement is its own transaction: DONE means committed.
            if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
            if (rc != SQLITE_DONE) why = describe(db_, rc);
        } else {
            why = "the key is too long";
        }
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_DONE) {
        if (failedSets_ > 0) logInfo("preference store: sets succeed again after " + std::to_string(failedSets_) +
                                     " failed");
        failedSets_ = 0;
        slot = nullptr;
        if (stamp_ != nullptr && stamp_->renew()) {
            // Someone else committed meanwhile, maybe to this key after us: know nothing.
            cache_.clear();
        } else if (cached_) {
            auto it = cache_.find(key);
            if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
            slot = &it->second;
        }
        return true;
    }
    // What is stored for the key is no longer known for sure: forget it, reads ask the database.
    if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ++failedSets_;
    if (saveProblem_.empty()) saveProblem_ = "cannot save '" + std::string(key.substr(0, 200)) + "' (" + why + ")";
    // Every one of the first few, then at powers of two: a full disk must not flood the log.
    if (failedSets_ <= 10 || (failedSets_ & (failedSets_ - 1)) == 0)
        logError("preference store: cannot set '" + std::string(key.substr(0, 200)) + "' (" + why + ")" +
                 (failedSets_ > 1 ? " [" + std::to_string(failedSets_) + " failed sets in a row]" : ""));
    return false;
}

}  // namespace kb
