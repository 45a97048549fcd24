// The saved-key cache.
#include "engine/prefs/prefs.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
using KeyMap = std::map<std::string, PrefValue, std::less<>>;

struct State {
    std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    KeyMap cache;
    // Merged by key: a store that keeps refusing (a full disk) holds one entry per key, however long it refuses.
    KeyMap pending;
};
State& state() {
    static State s;
    return s;
}

/// "cash", "levelno" and 3 more
std::string someKeys(const KeyMap& keys) {
    constexpr size_t kNamed = 8;
    std::string out;
    size_t n = 0;
    for (const auto& entry : keys) {
        if (n == kNamed) return out + " and " + std::to_string(keys.size() - kNamed) + " more";
        out += (n++ ? ", \"" : "\"") + entry.first + "\"";
    }
    return out;
}

/// The last write of the store's life: it may wait for another program now; what still fails is lost, said so.
bool finish(State& s) {
    Prefs::flush();
    if (s.pending.empty()) return true;
    s.store->waitForOthers();
    Prefs::flush();
    if (s.pending.empty()) return true;
    Log::warning("saved keys: " + std::to_string(s.pending.size()) + " key(s) could not be written to " +
                 s.store->location() + " and are lost: " + someKeys(s.pending));
    s.pending.clear();
    return false;
}
}  // namespace

std::unique_ptr<PrefsStore> Prefs::open(std::unique_ptr<PrefsStore> store) {
    State& s = state();
    finish(s);
    std::unique_ptr<PrefsStore> previous = std::move(s.store);
    s.store = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
    s.cache = s.store->loadAll();
    return previous;
}

bool Prefs::close() {
    const bool written = finish(state());
    open(nullptr);
    return written;
}

int Prefs::getInt(std::string_view key, int def) {
    auto& c = state().cache;
    auto it = c.find(key);
    if (it == c.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float Prefs::getFloat(std::string_view key, float def) {
    auto& c = state().cache;
    auto it = c.find(key);
    if (it == c.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
    auto& c = state().cache;
    auto it = c.find(key);
    if (it == c.end()) return std::string(def);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(def);
}

bool Prefs::hasKey(std::string_view key) { return state().cache.count(key) > 0; }

void Prefs::set(std::string_view key, PrefValue v) {
    State& s = state();
    s.cache.insert_or_assign(std::string(key), v);
    s.pending.insert_or_assign(std::string(key), std::move(v));
}

void Prefs::setInt(std::string_view key, int v) { set(key, v); }
void Prefs::setFloat(std::string_view key, float v) { set(key, v); }
void Prefs::setString(std::string_view key, std::string_view v) { set(key, std::string(v)); }

void Prefs::flush() {
    State& s = state();
    if (s.pending.empty()) return;
    std::vector<std::pair<std::string, PrefValue>> changes(s.pending.begin(), s.pending.end());
    if (s.store->write(changes)) s.pending.clear();
    // On failure the writes stay pending and the next frame tries again; the cache keeps serving them.
}

size_t Prefs::pendingCount() { return state().pending.size(); }

std::vector<std::pair<std::string, PrefValue>> Prefs::all() {
    auto& c = state().cache;
    return {c.begin(), c.end()};
}

std::string Prefs::location() { return state().store->location(); }

BUSLINE_JOIN_RUNTIME(
    Service::Prefs, [] { Prefs::close(); }, nullptr)

}  // namespace engine
