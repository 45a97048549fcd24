// The saved-key store on disk: one SQLite file in the player's data folder.
// Each write is one transaction that is on disk when it returns, so a killed process keeps what its last
// frame wrote. A write never waits for another program's lock (it fails and the keys wait for the next frame),
// except the last one at exit. A file that is not our store is moved aside (never deleted) and a fresh store starts.
#pragma once
#include <filesystem>
#include <memory>

#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore : public PrefsStore {
public:
    /// Opens (or creates) the store in `file`. A file that cannot be read as a store is moved aside with a
    /// warning and a fresh one starts; when the file cannot be opened at all, the keys live in memory this run.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::map<std::string, PrefValue, std::less<>> loadAll() override;
    bool write(const std::vector<std::pair<std::string, PrefValue>>& changes) override;
    void waitForOthers() override;
    std::string location() const override;

private:
    SqlitePrefsStore(sqlite3* db, std::filesystem::path file, std::map<std::string, PrefValue, std::less<>> keys,
                     sqlite3_stmt* upsert);

    sqlite3* db_;
    std::filesystem::path file_;
    std::map<std::string, PrefValue, std::less<>> loaded_;  // read once at open; handed over by loadAll
    sqlite3_stmt* upsert_;
    bool failing_ = false;  // the last write failed
};

/// Where the player's saved keys live: $XDG_DATA_HOME/busline/prefs.sqlite, else
/// ~/.local/share/busline/prefs.sqlite. Creates the folder.
std::filesystem::path defaultPrefsPath();

}  // namespace engine
