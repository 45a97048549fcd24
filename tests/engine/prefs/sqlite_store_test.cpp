// Saved keys on disk: round trips, bad files moved aside, a killed process keeping its last frame's writes.
#include "engine/prefs/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "support/engine_test.h"
#include "support/temp_dir.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Runs Prefs against a real SQLite file in a temporary folder. Setting a key changes the cache, a
// frame passes the changed keys to the store, and closing writes what is left and empties the
// cache. A value read after reopening must therefore have come from the disk, which is why most
// checks follow a close and a second open. Other tests put a foreign or damaged file in place,
// hold the lock through a second SQLite connection, or kill a child process after a frame.
struct SqliteStoreTest : testsupport::EngineTest {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";

    /// Opens the file as the game's store, as the app does at start.
    void openStore() { Prefs::open(SqlitePrefsStore::open(file)); }
    /// Ends the run: the store is closed, nothing stays in memory.
    void closeStore() { Prefs::close(); }

    // Both fragments must stand in the same diagnostic line; two lines with one each do not count.
    // Without the second, the first alone decides.
    bool diagnosed(const std::string& a, const std::string& b = {}) const {
        for (const std::string& line : Log::diagnostics())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    }
};

/// A valid store file with enough keys to fill several pages.
void writeStoreWithManyKeys(const std::filesystem::path& file) {
    Prefs::open(SqlitePrefsStore::open(file));
    // The texts alone take 300 * 60 = 18000 bytes, so the file has real content where the damage
    // is written later. No frame runs here; closing does the writing.
    for (int i = 0; i < 300; ++i) Prefs::setString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
    Prefs::close();
}

// Makes a sound SQLite file with a table that is not ours, so checking that the file is a database
// is not enough to accept it.
void writeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST_F(SqliteStoreTest, EveryTypeSurvivesReopenExactly) {
    struct Case {
        std::string key;
        PrefValue value;
    };
    // The limits of int, a fraction with no exact binary form, very small and very large floats,
    // text beyond ASCII and a text of length zero. The comparison below is exact, with no
    // tolerance, so a detour through rounded text would show.
    const std::vector<Case> cases = {
        {"levelno", 7},
        {"cash", std::numeric_limits<int>::max()},
        {"debt", std::numeric_limits<int>::min()},
        {"tilt", 0.1f},
        {"tiny", 1e-30f},
        {"huge", -3.4e38f},
        {"name", std::string("Bus \xc3\x9c 2")},
        {"empty", std::string()},
    };
    openStore();
    EXPECT_EQ(Prefs::location(), file.string());
    for (const Case& c : cases) {
        // Picks the setter by the type held in the variant; exactly one of the three pointers is
        // not null.
        if (auto* i = std::get_if<int>(&c.value)) Prefs::setInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) Prefs::setFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) Prefs::setString(c.key, *s);
    }
    FrameLoop::frame(1 / 60.f);
    closeStore();
    EXPECT_FALSE(Prefs::hasKey("levelno"));  // the in-memory store serves after close

    openStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(Prefs::hasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The defaults -1 and "?" differ from every value in the table, so a key that is lost
            // or comes back with another type cannot pass by accident.
            EXPECT_EQ(Prefs::getInt(c.key, -1), *i);
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(Prefs::getFloat(c.key, -1), *f);
        } else {
            EXPECT_EQ(Prefs::getString(c.key, "?"), std::get<std::string>(c.value));
        }
    }
    EXPECT_TRUE(Log::diagnostics().empty());
}

TEST_F(SqliteStoreTest, LastWriteOfAKeyWinsAndATypeChangeReadsAsDefaultForTheOldType) {
    openStore();
    Prefs::setInt("cash", 100);
    FrameLoop::frame(1 / 60.f);
    // Overwrites a value that the frame before has already put on disk, whereas "vehicle" below
    // changes its type before anything of it is written.
    Prefs::setInt("cash", 200);
    Prefs::setString("vehicle", "0");
    Prefs::setInt("vehicle", 2);  // same frame: the int is what lands
    FrameLoop::frame(1 / 60.f);
    closeStore();

    openStore();
    EXPECT_EQ(Prefs::getInt("cash"), 200);
    // A stored 200 is not converted: asking for a float or a text gives the caller's default,
    // although the key exists.
    EXPECT_EQ(Prefs::getFloat("cash", 5.5f), 5.5f);
    EXPECT_EQ(Prefs::getString("cash", "none"), "none");
    EXPECT_EQ(Prefs::getInt("vehicle", -1), 2);
    EXPECT_EQ(Prefs::getString("vehicle", "none"), "none");
    EXPECT_TRUE(Prefs::hasKey("cash"));
}

TEST_F(SqliteStoreTest, KeysAndTextsThatLookLikeSqlAreStoredVerbatim) {
    // The length of 10 is needed for the last key, as the text would otherwise end at its NUL
    // after three characters.
    const std::vector<std::string> keys = {
        "it's \"quoted\"", "x'); DROP TABLE prefs; --", "key\" OR \"1\"=\"1", "%_*?[]", std::string("nul\0inside", 10),
    };
    openStore();
    // The key is part of the value as well, so quotes and the NUL pass through both columns.
    for (const std::string& k : keys) Prefs::setString(k, "'; DELETE FROM prefs; -- " + k);
    Prefs::setInt("plain", 1);
    FrameLoop::frame(1 / 60.f);
    closeStore();

    openStore();
    // Five odd keys and the plain one make six entries. A smaller number would mean that keys were
    // cut short and fell together, or that a text ran as a statement.
    EXPECT_EQ(Prefs::all().size(), keys.size() + 1);
    for (const std::string& k : keys) EXPECT_EQ(Prefs::getString(k), "'; DELETE FROM prefs; -- " + k);
    EXPECT_EQ(Prefs::getInt("plain"), 1);
}

TEST_F(SqliteStoreTest, AFileThatIsNotOurStoreIsMovedAsideAndDefaultsServe) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"text", [](const std::filesystem::path& f) { std::ofstream(f) << "cash=1000\nlevelno=3\n"; }},
        {"another program's database", writeForeignDatabase},
        {"damaged pages",
         [](const std::filesystem::path& f) {
             writeStoreWithManyKeys(f);
             // Opening for reading and writing changes the bytes in place; writing alone would cut
             // the file to nothing first.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 8192 leaves the start of the file with its SQLite header intact, so the file
             // still looks like a database and the damage has to be found further in.
             io.seekp(2 * 4096);  // pages 3 to 5: table and index pages of the keys
             std::string junk(3 * 4096, '\x5a');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so the file counted below can only come from this one.
        TempDir caseDir;
        std::filesystem::path f = caseDir / "prefs.sqlite";
        c.make(f);
        // Taken before the store sees the file, to show that the moved file is the same byte for
        // byte and not a repaired copy.
        std::string before = TempDir::read(f);
        // Some of the makers use a store themselves; only diagnostics from the open below may
        // count.
        Log::clear();

        Prefs::open(SqlitePrefsStore::open(f));

        std::vector<std::filesystem::path> aside;
        // rfind from position 0 compares only the start of the name, so this picks the files with
        // that prefix.
        for (auto& e : std::filesystem::directory_iterator(caseDir.path()))
            if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempDir::read(aside[0]), before);
        // The space after the path matters: the moved file's name begins with the same path, so
        // without it that name alone would satisfy the search.
        EXPECT_TRUE(diagnosed(f.string() + " ", aside[0].string()));
        EXPECT_EQ(Prefs::location(), f.string());
        // "key1" stood in the damaged store and "levelno" in the text file. Neither may be
        // salvaged; the new store starts empty.
        EXPECT_FALSE(Prefs::hasKey("key1"));
        EXPECT_EQ(Prefs::getInt("levelno", 1), 1);

        // The fresh store works like any other.
        Prefs::setInt("levelno", 2);
        FrameLoop::frame(1 / 60.f);
        Prefs::close();
        Prefs::open(SqlitePrefsStore::open(f));
        EXPECT_EQ(Prefs::getInt("levelno"), 2);
        // Closed before the case's folder is removed at the end of the round.
        Prefs::close();
    }
}

TEST_F(SqliteStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndKeysLiveInMemory) {
    dir.write("blocker", "a file where a folder should be");
    // The parent is a plain file, so no database can be opened or created at this path, and there
    // is nothing to move aside.
    std::filesystem::path f = dir / "blocker/prefs.sqlite";
    Prefs::open(SqlitePrefsStore::open(f));
    EXPECT_EQ(Prefs::location(), "memory");
    EXPECT_TRUE(diagnosed(f.string(), "in memory"));
    EXPECT_EQ(TempDir::read(dir / "blocker"), "a file where a folder should be");
    Prefs::setInt("cash", 5);
    FrameLoop::frame(1 / 60.f);
    // Keys can still be set and read within the run, though nothing reaches the disk.
    EXPECT_EQ(Prefs::getInt("cash"), 5);
}

TEST_F(SqliteStoreTest, WritesThatFailStayPendingAndLandOnceTheFileCanBeWrittenAgain) {
    openStore();
    Prefs::setInt("cash", 100);
    FrameLoop::frame(1 / 60.f);
    sqlite3* other = nullptr;  // another program holding the write lock
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps the store from writing until the rollback, with no change to
    // the file's content.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::setInt("cash", 200);
    Prefs::setString("vehicle", "bus3");
    FrameLoop::frame(1 / 60.f);
    // The second refused frame is there for the count below: two failures, one message.
    FrameLoop::frame(1 / 60.f);
    EXPECT_EQ(diagnosticsWith("could not write 2 key(s) to " + file.string()), 1u) << "said once, not every frame";
    EXPECT_EQ(Prefs::getInt("cash"), 200) << "the cache serves what is pending";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No key is set before this frame, so what it writes are the two keys still pending. The
    // message about recovery comes from this write.
    FrameLoop::frame(1 / 60.f);
    EXPECT_EQ(diagnosticsWith("works again"), 1u);
    closeStore();

    openStore();
    EXPECT_EQ(Prefs::getInt("cash"), 200);
    EXPECT_EQ(Prefs::getString("vehicle"), "bus3");
}

TEST_F(SqliteStoreTest, AFrameNeverWaitsForAnotherProgramsLockWhileTheLastWriteAtExitDoes) {
    openStore();
    sqlite3* other = nullptr;  // another program that holds the write lock for half a second at a time
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the lock on the calling thread and leaves only the release to the new one. The lock is
    // thus surely held when this returns; taken inside the thread, it could come after the frame
    // under test.
    auto holdForHalfASecond = [&] {
        EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::thread([other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        });
    };

    std::thread holder = holdForHalfASecond();
    Prefs::setInt("cash", 200);
    FrameLoop::frame(1 / 60.f);
    // Had the frame waited, the lock would have gone within the wait and the key would be written.
    EXPECT_EQ(diagnosticsWith("could not write 1 key(s) to " + file.string()), 1u);
    EXPECT_EQ(Prefs::pendingCount(), 1u);
    // The first holder must be finished before the second starts: the connection cannot begin a
    // transaction inside another, and assigning to a thread that is still joinable ends the
    // program.
    holder.join();

    holder = holdForHalfASecond();
    Prefs::setInt("cash", 300);
    FrameLoop::frame(1 / 60.f);
    // The new 300 replaces the pending 200 under the same key, so the count stays at one.
    EXPECT_EQ(Prefs::pendingCount(), 1u);
    // The lock goes after at most half a second, within the time the last write is willing to
    // wait. Reopening below shows that 300 was written, not 200.
    EXPECT_TRUE(Prefs::close()) << "the exit waits for the lock to go";
    holder.join();
    sqlite3_close(other);

    openStore();
    EXPECT_EQ(Prefs::getInt("cash"), 300);
}

TEST_F(SqliteStoreTest, AProcessKilledRightAfterAFrameKeepsEveryKeyOfThatFrame) {
    // No store is open at this point, which matters because an SQLite connection must not be
    // carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Prefs::open(SqlitePrefsStore::open(file));
        Prefs::setInt("levelno", 3);
        Prefs::setInt("cash", 1600);
        FrameLoop::frame(1 / 60.f);
        // The second frame rewrites "levelno" and adds two keys but leaves "cash" alone, so the
        // checks need the writes of both frames.
        Prefs::setInt("levelno", 4);
        Prefs::setFloat("tilt", 0.75f);
        Prefs::setString("vehicle", "bus2");
        FrameLoop::frame(1 / 60.f);
        // SIGKILL cannot be caught: no destructor runs and the store is not closed. Whatever is
        // found later was put in the file by the frames themselves.
        raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    // Waiting first makes sure that the child is gone, and its file locks with it, before the
    // parent opens the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended in any other way would not have tested a kill, so the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    openStore();
    EXPECT_EQ(Prefs::getInt("levelno"), 4);
    EXPECT_EQ(Prefs::getInt("cash"), 1600);
    EXPECT_EQ(Prefs::getFloat("tilt"), 0.75f);
    EXPECT_EQ(Prefs::getString("vehicle"), "bus2");
    EXPECT_TRUE(Log::diagnostics().empty());
}

TEST(DefaultPrefsPath, FollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
    TempDir dir;
    // Copied into strings because setenv may invalidate the pointers that getenv returned.
    std::string saveXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string saveHome = getenv("HOME") ? getenv("HOME") : "";
    // Remembers whether the variable existed, which the copied text cannot tell, so that an unset
    // variable is unset again at the end.
    bool hadXdg = getenv("XDG_DATA_HOME") != nullptr;
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    // Needs a name of its own, since the table below keeps only a pointer into it.
    std::string xdgDir = (dir / "data").string();
    const std::vector<Case> cases = {
        {xdgDir.c_str(), xdgDir + "/busline/prefs.sqlite"},
        {nullptr, (dir / "home/.local/share/busline/prefs.sqlite").string()},
        {"", (dir / "home/.local/share/busline/prefs.sqlite").string()},
        {"relative/data", (dir / "home/.local/share/busline/prefs.sqlite").string()},
    };
    // This home folder does not exist yet, so the parents of the expected folder have to be made
    // as well.
    setenv("HOME", (dir / "home").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::path p = defaultPrefsPath();
        EXPECT_EQ(p.string(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(p.parent_path()));
        // Asking for the path makes the folder but not the file; creating that is left to opening
        // the store.
        EXPECT_FALSE(std::filesystem::exists(p));
    }
    setenv("HOME", saveHome.c_str(), 1);
    if (hadXdg)
        setenv("XDG_DATA_HOME", saveXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
