// The saved-key cache.
#include "engine/prefs/prefs.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
struct State {
    std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    std::map<std::string, PrefValue, std::less<>> cache;
    std::vector<std::pair<std::string, PrefValue>> pending;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Prefs::open(std::unique_ptr<PrefsStore> store) {
    flush();
    State& s = state();
    s.store = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
    s.cache = s.store->loadAll();
    s.pending.clear();
}

void Prefs::close() {
    flush();
    open(nullptr);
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
    s.cache[std::string(key)] = v;
    s.pending.emplace_back(std::string(key), std::move(v));
}

void Prefs::setInt(std::string_view key, int v) { set(key, v); }
void Prefs::setFloat(std::string_view key, float v) { set(key, v); }
void Prefs::setString(std::string_view key, std::string_view v) { set(key, std::string(v)); }

void Prefs::flush() {
    State& s = state();
    if (s.pending.empty()) return;
    // Only the last write of a key in this frame matters.
    std::map<std::string, PrefValue> last;
    for (auto& [k, v] : s.pending) last[k] = v;
    std::vector<std::pair<std::string, PrefValue>> changes(last.begin(), last.end());
    if (s.store->write(changes))
        s.pending.clear();
    // On failure the writes stay pending and the next frame tries again; the cache keeps serving them.
}

std::vector<std::pair<std::string, PrefValue>> Prefs::all() {
    auto& c = state().cache;
    return {c.begin(), c.end()};
}

std::string Prefs::location() { return state().store->location(); }

BUSLINE_JOIN_RUNTIME(Service::Prefs, &Prefs::close, nullptr)

}  // namespace engine
