// Saved keys: ints, floats and texts that outlive the process.
// Reads come from an in-memory cache; writes reach the durable store at the end of the frame, in one transaction.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

/// Durable storage behind the cache.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    /// Every key held, read once when the store opens.
    virtual std::map<std::string, PrefValue, std::less<>> loadAll() = 0;
    /// Writes the changed keys in one transaction; false (with a warning logged) when it could not. It returns
    /// at once when another program holds the store: a frame never waits on the disk.
    virtual bool write(const std::vector<std::pair<std::string, PrefValue>>& changes) = 0;
    /// The exit path, where no frame waits: from now on a write may wait a little for another program to let go.
    virtual void waitForOthers() {}
    /// Where the keys live, for messages ("memory" for the in-memory store).
    virtual std::string location() const = 0;
};

/// Keeps nothing beyond the process: tests and --memory-prefs.
class MemoryPrefsStore : public PrefsStore {
public:
    std::map<std::string, PrefValue, std::less<>> loadAll() override { return data_; }
    bool write(const std::vector<std::pair<std::string, PrefValue>>& changes) override {
        for (auto& [k, v] : changes) data_[k] = v;
        return true;
    }
    std::string location() const override { return "memory"; }

private:
    std::map<std::string, PrefValue, std::less<>> data_;
};

class Prefs {
public:
    /// Opens a store (closing the one before, as `close` does): its keys fill the cache. Until then an in-memory
    /// store serves. Returns the store it replaces (watching a replay borrows the keys and gives the player's back).
    static std::unique_ptr<PrefsStore> open(std::unique_ptr<PrefsStore> store);
    /// Writes what is pending and closes the store (the app's exit path). False, with a warning that names the
    /// keys, when some could not be written: they are lost.
    static bool close();

    /// A missing key, or one holding another type, reads as the default.
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = {});
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int v);
    static void setFloat(std::string_view key, float v);
    static void setString(std::string_view key, std::string_view v);

    /// Makes every write of this frame durable; the frame loop calls it at the end of each frame. Writes the store
    /// refuses stay pending, one per key, and are tried again at the next flush.
    static void flush();
    /// Keys written but not yet in the store: one per key, however often it was written.
    static size_t pendingCount();
    /// Every key, sorted by name (for --dump-prefs).
    static std::vector<std::pair<std::string, PrefValue>> all();
    static std::string location();

private:
    static void set(std::string_view key, PrefValue v);
};

}  // namespace engine
