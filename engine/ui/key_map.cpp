// The rebindable keys: the table, the saved choices, conflicts and key capture.
#include "engine/ui/key_map.h"

#include <algorithm>
#include <cctype>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/paint.h"

namespace engine::ui {

namespace {
// Keeps the list of actions, resolves each to its saved or default key, and hands one key press to
// a waiting capture. Readers go through KeyMap::key on each call, so a choice stored by bind takes
// effect at the next query. The table and the pending capture are function-local statics, built on
// first use, so define can run from another file's static initialiser. A capture only reports the
// key; binding it is left to the callback.
std::vector<KeyAction>& table() {
    static std::vector<KeyAction> t;
    return t;
}

struct Capture {
    std::string action;
    std::function<void(const std::string&)> done;
    uint64_t since = 0;  // the frame it began: keys of that frame were meant for what started it
};
// At most one capture waits at a time; an empty action means none does.
Capture& pending() {
    static Capture c;
    return c;
}

std::string savedKey(std::string_view action) { return std::string(KeyMap::savedPrefix) + std::string(action); }

// The window's own keys, which never reach the game.
constexpr std::string_view kReserved[] = {"f11"};

void endCapture() { pending() = {}; }
}  // namespace

bool KeyMap::define(std::initializer_list<KeyAction> actions) {
    for (const KeyAction& a : actions)
        if (!find(a.name)) table().push_back(a);
    return true;
}

const std::vector<KeyAction>& KeyMap::actions() { return table(); }

const KeyAction* KeyMap::find(std::string_view action) {
    for (const KeyAction& a : table())
        if (a.name == action) return &a;
    return nullptr;
}

std::string KeyMap::key(std::string_view action) {
    const KeyAction* a = find(action);
    if (!a) return {};
    std::string chosen = Prefs::getString(savedKey(action), a->defaultKey);
    // An empty saved string counts as no choice, so a known action falls back to its default.
    return chosen.empty() ? a->defaultKey : chosen;
}

bool KeyMap::keyDown(std::string_view action) {
    const std::string k = key(action);
    return !k.empty() && Input::keyDown(k);
}

bool KeyMap::keyHeld(std::string_view action) {
    const std::string k = key(action);
    return !k.empty() && Input::key(k);
}

std::string KeyMap::keyLabel(std::string_view key) {
    std::string label = keyCapLabel(key);
    if (label.empty() && !key.empty()) {  // the arrows draw as triangles on caps; in words they are names
        label = std::string(key);
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    }
    return label;
}

std::string KeyMap::bind(std::string_view action, std::string_view key) {
    const KeyAction* a = find(action);
    if (!a) return "\"" + std::string(action) + "\" is not an action that takes a key";
    if (key.empty() || key == Input::kFocusLost) return "that is not a key";
    if (std::find(std::begin(kReserved), std::end(kReserved), key) != std::end(kReserved))
        return keyLabel(key) + " belongs to the window (full screen)";
    // The clash test uses the keys in force now, not the defaults. The action itself is skipped,
    // so binding it again to its present key succeeds, and other groups are ignored.
    for (const KeyAction& other : table())
        if (other.name != a->name && other.group == a->group && KeyMap::key(other.name) == key)
            return keyLabel(key) + " is already the key of " + other.label;
    Prefs::setString(savedKey(action), key);
    return {};
}

void KeyMap::resetDefaults() {
    // Only actions with a saved choice are written; the others stay absent and follow their
    // default anyway.
    for (const KeyAction& a : table())
        if (Prefs::hasKey(savedKey(a.name))) Prefs::setString(savedKey(a.name), a.defaultKey);
}

void KeyMap::capture(std::string_view action, std::function<void(const std::string&)> done) {
    pending() = {std::string(action), std::move(done), Time::frameCount()};
}

void KeyMap::cancelCapture() { endCapture(); }

// The reference is to live state: it reads empty once the capture ends, so copy it to keep the
// name.
const std::string& KeyMap::capturing() { return pending().action; }

void KeyMap::serveCapture() {
    Capture& c = pending();
    if (c.action.empty() || Time::frameCount() == c.since) return;
    for (const std::string& k : Input::keysDown()) {
        if (k == Input::kFocusLost) continue;
        const std::string key = k;  // the set changes below
        Input::consumeKeyDown(key);
        // The callback is moved out first because endCapture resets the whole capture. Clearing
        // before the call lets the callback start a new capture without having it wiped
        // afterwards.
        auto done = std::move(c.done);
        endCapture();
        if (done) done(key);
        return;
    }
}

BUSLINE_JOIN_RUNTIME(Service::Input, &endCapture, nullptr)

}  // namespace engine::ui
