// Saved keys in SQLite: opening and checking the file, moving a bad one aside, and the per-frame write.
#include "engine/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/user_dirs.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using KeyMap = std::map<std::string, PrefValue, std::less<>>;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "int_value INTEGER, float_value REAL, text_value TEXT)";
constexpr const char* kColumns[] = {"key", "type", "int_value", "float_value", "text_value"};
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, float_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5)";

/// How long opening, and the last write at exit, wait for another program to let go of the file, ms.
constexpr int kPatienceMs = 2000;

/// Why a file could not serve: it is not our store (move it aside), or it cannot be reached (leave it be).
enum class Failure { None, NotOurs, Unavailable };

Failure classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Failure::NotOurs : Failure::Unavailable;
}

/// A connection being checked; owns the handles until the store takes them.
struct Opening {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    KeyMap keys;
    Failure failure = Failure::None;
    std::string why;

    ~Opening() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    bool fail(Failure f, std::string what) {
        failure = f;
        why = std::move(what);
        return false;
    }
    bool failSql(int rc, const std::string& doing) { return fail(classify(rc), doing + ": " + sqlite3_errmsg(db)); }
    /// Runs a statement without parameters; every row goes to `row` (may be null).
    template <class Row>
    bool each(const char* sql, Row&& row, const char* doing) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return failSql(rc, doing);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!row(st)) {
                sqlite3_finalize(st);
                return false;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return failSql(rc, doing);
        return true;
    }
    bool exec(const char* sql, const char* doing) {
        auto ignore = [](sqlite3_stmt*) { return true; };
        return each(sql, ignore, doing);
    }
};

std::string columnText(sqlite3_stmt* st, int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

/// The file's tables must be ours alone; an empty database gets the table.
bool checkSchema(Opening& o) {
    std::vector<std::string> tables;
    auto collect = [](std::vector<std::string>& into, int col) {
        return [&into, col](sqlite3_stmt* st) {
            into.push_back(columnText(st, col));
            return true;
        };
    };
    if (!o.each("SELECT name FROM sqlite_master WHERE type = 'table'", collect(tables, 0), "reading the tables"))
        return false;
    if (tables.empty()) return o.exec(kCreateTable, "creating the table");
    if (tables.size() != 1 || tables[0] != "prefs")
        return o.fail(Failure::NotOurs, "it holds other tables (first: \"" + tables[0] + "\")");
    std::vector<std::string> columns;
    if (!o.each("PRAGMA table_info(prefs)", collect(columns, 1), "reading the columns")) return false;
    if (columns != std::vector<std::string>(std::begin(kColumns), std::end(kColumns)))
        return o.fail(Failure::NotOurs,
                      "its prefs table has other columns than key, type, int_value, float_value, text_value");
    return true;
}

bool readKeys(Opening& o, const fs::path& file) {
    return o.each(
        "SELECT key, type, int_value, float_value, text_value FROM prefs",
        [&](sqlite3_stmt* st) {
            std::string key = columnText(st, 0), type = columnText(st, 1);
            if (type == "int") {
                sqlite3_int64 v = sqlite3_column_int64(st, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    o.keys[key] = static_cast<int>(v);
                    return true;
                }
            } else if (type == "float") {
                // SQLite keeps a NaN as NULL: read it back as what was written.
                o.keys[key] = sqlite3_column_type(st, 3) == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(st, 3));
                return true;
            } else if (type == "text") {
                o.keys[key] = columnText(st, 4);
                return true;
            }
            Log::warning("saved keys: " + file.string() + ": key \"" + key + "\" has type \"" + type +
                         "\" or a value out of range; it is skipped and reads as its default");
            return true;
        },
        "reading the keys");
}

/// Opens the file and checks that it is a store we can use; on failure says why and whose fault.
void tryOpen(const fs::path& file, Opening& o) {
    int rc = sqlite3_open_v2(file.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        o.fail(Failure::Unavailable, o.db ? sqlite3_errmsg(o.db) : "out of memory");
        return;
    }
    // Another copy of the game writing: opening (before the first frame) waits a little rather than fail.
    sqlite3_busy_timeout(o.db, kPatienceMs);
    // Look before changing anything: someone else's database must stay as it was.
    bool ok = o.each(
                  "PRAGMA quick_check",
                  [&](sqlite3_stmt* st) {
                      std::string r = columnText(st, 0);
                      return r == "ok" || o.fail(Failure::NotOurs, "the integrity check says: " + r);
                  },
                  "checking the file") &&
              checkSchema(o) &&
              // WAL: a commit is one append to the log. FULL: that append is synced before the commit returns,
              // so what a frame wrote survives a killed process and a lost power supply alike.
              o.exec("PRAGMA journal_mode = WAL", "choosing the journal") &&
              o.exec("PRAGMA synchronous = FULL", "choosing the sync level") && readKeys(o, file);
    if (!ok) return;
    rc = sqlite3_prepare_v2(o.db, kUpsert, -1, &o.upsert, nullptr);
    if (rc != SQLITE_OK) o.failSql(rc, "preparing the write");
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

/// Renames the file (and SQLite's side files, which belong to it) to a free ".corrupt-<time>" name beside it.
bool moveAside(const fs::path& file, fs::path& to, std::string& why) {
    std::string base = file.string() + ".corrupt-" + timestamp();
    to = base;
    std::error_code ec;
    for (int n = 2; fs::exists(to, ec) || fs::exists(to.string() + "-wal", ec); ++n)
        to = base + "-" + std::to_string(n);
    fs::rename(file, to, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        fs::path from = file.string() + side;
        if (fs::exists(from, ec)) fs::rename(from, to.string() + side, ec);
    }
    return true;
}

std::unique_ptr<PrefsStore> inMemory(const fs::path& file, const std::string& why) {
    Log::warning("saved keys: cannot use " + file.string() + ": " + why + "; this run keeps its keys in memory only");
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, fs::path file, KeyMap keys, sqlite3_stmt* upsert)
    : db_(db), file_(std::move(file)), loaded_(std::move(keys)), upsert_(upsert) {
    // Frames never wait on another program's lock: a refused write stays pending for the next frame.
    sqlite3_busy_timeout(db_, 0);
}

void SqlitePrefsStore::waitForOthers() { sqlite3_busy_timeout(db_, kPatienceMs); }

SqlitePrefsStore::~SqlitePrefsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

std::unique_ptr<PrefsStore> SqlitePrefsStore::open(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    for (int attempt = 0;; ++attempt) {
        Opening o;
        tryOpen(file, o);
        if (o.failure == Failure::None) {
            auto* store = new SqlitePrefsStore(o.db, file, std::move(o.keys), o.upsert);
            o.db = nullptr;
            o.upsert = nullptr;
            return std::unique_ptr<PrefsStore>(store);
        }
        if (o.failure == Failure::Unavailable || attempt > 0) return inMemory(file, o.why);
        sqlite3_finalize(o.upsert);
        sqlite3_close(o.db);  // let go of the file before renaming it
        o.upsert = nullptr;
        o.db = nullptr;
        fs::path aside;
        std::string why;
        if (!moveAside(file, aside, why))
            return inMemory(file, "it is not a saved-key store (" + o.why + ") and could not be moved aside: " + why);
        Log::warning("saved keys: " + file.string() + " is not a readable saved-key store (" + o.why +
                     "); moved it to " + aside.string() + " and started a fresh store");
    }
}

std::map<std::string, PrefValue, std::less<>> SqlitePrefsStore::loadAll() { return std::move(loaded_); }

bool SqlitePrefsStore::write(const std::vector<std::pair<std::string, PrefValue>>& changes) {
    if (changes.empty()) return true;
    auto fail = [&](const char* doing) {
        // Said once when writing starts to fail (a full disk would otherwise fill the log every frame).
        if (!failing_)
            Log::warning("saved keys: could not write " + std::to_string(changes.size()) + " key(s) to " +
                         file_.string() + " (" + doing + ": " + sqlite3_errmsg(db_) +
                         "); they stay pending and are tried again every frame");
        failing_ = true;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("starting");
    for (const auto& [key, value] : changes) {
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert_, 4, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, "text", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            sqlite3_reset(upsert_);
            return fail("writing a key");
        }
    }
    sqlite3_reset(upsert_);
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("committing");
    if (failing_) Log::warning("saved keys: writing to " + file_.string() + " works again");
    failing_ = false;
    return true;
}

std::string SqlitePrefsStore::location() const { return file_.string(); }

fs::path defaultPrefsPath() { return userDataDir() / "prefs.sqlite"; }

}  // namespace engine
