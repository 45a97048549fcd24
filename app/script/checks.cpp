// The script's checks: log lines, saved keys, objects shown or hidden, reflected values, the scene, the time scale.
#include "app/script/commands.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"

namespace app::script {

namespace {

// Type names for messages; alternatives other than these four, such as object references, are
// reported as "value".
std::string_view typeName(const engine::Value& v) {
    if (std::holds_alternative<bool>(v)) return "bool";
    if (std::holds_alternative<int>(v)) return "int";
    if (std::holds_alternative<float>(v)) return "float";
    if (std::holds_alternative<std::string>(v)) return "text";
    return "value";
}

/// "" when `found OP expected` holds, else what was found.
std::string compared(const engine::Value& found, const Command& c) {
    // The found value is the left operand: with 3 found and "< 5" written, this asks whether 3 <
    // 5.
    switch (compare(found, c.op, c.value)) {
        case Verdict::Holds:
            return {};
        case Verdict::Fails:
            return "found " + engine::toText(found);
        case Verdict::Incomparable:
            break;
    }
    // The type is named because the values may look alike: a saved text 3 checked against the
    // number 3 fails for its type, not its content.
    return "found " + std::string(typeName(found)) + " " + engine::toText(found) + ", which does not compare with " +
           engine::toText(c.value);
}

// Searches the saved keys one by one; `out` stays untouched when the key is absent.
bool savedKey(const std::string& key, engine::Value& out) {
    for (auto& [k, v] : engine::Prefs::all())
        if (k == key) {
            // Preferences have a variant type of their own, so the visit rewraps whichever
            // alternative is held as an engine::Value.
            out = std::visit([](const auto& x) { return engine::Value(x); }, v);
            return true;
        }
    return false;
}

// Tests the effective state, which also depends on the parents, not just the object's own flag.
std::string activeCheck(const Command& c) {
    std::string error;
    engine::Object* o = resolveAddress(c.address, error);
    if (!o) return error;
    bool want = std::get<bool>(c.value);
    if (o->activeInHierarchy() == want) return {};
    if (!want) return "found true";
    // An object whose own flag is set can be inactive only through a parent, so the message points
    // there.
    if (o->activeSelf()) return "found false: its own flag is true but a parent is inactive";
    return "found false";
}

// A missing object or an unreadable path comes back as text just like a mismatch. For a wait-value
// that means "not yet", and the executor asks again in the next frame.
std::string valueCheck(const Command& c) {
    std::string error;
    engine::Object* o = resolveAddress(c.address, error);
    if (!o) return error;
    PathValue v;
    if (!readPath(c.path, *o, v, error)) return error;
    return compared(v.value, c);
}

}  // namespace

std::string check(const Command& c, LogWatch& log) {
    switch (c.kind) {
        case CommandKind::ExpectLog:
            // firstLine gives the number of the matching line, with 0 for none.
            if (log.firstLine(c.text)) return {};
            return "no line of the log so far equals it (" + std::to_string(log.runLines()) + " lines)";
        // Covers only the lines logged up to now; the same text logged after this command goes
        // unnoticed by it.
        case CommandKind::ExpectNoLog: {
            uint64_t line = log.firstLine(c.text);
            if (!line) return {};
            return "line " + std::to_string(line) + " of the log equals it";
        }
        case CommandKind::ExpectPref: {
            engine::Value v;
            // A missing key fails whatever the operator, so even "!= 3" does not hold for a key
            // that was never saved.
            if (!savedKey(c.text, v)) return "no saved key \"" + c.text + "\"";
            return compared(v, c);
        }
        case CommandKind::ExpectNoPref: {
            engine::Value v;
            // Any stored value fails this check, including 0 and an empty text.
            if (!savedKey(c.text, v)) return {};
            return "found " + std::string(typeName(v)) + " " + engine::toText(v);
        }
        case CommandKind::ExpectActive:
            return activeCheck(c);
        case CommandKind::ExpectValue:
        case CommandKind::WaitValue:
            return valueCheck(c);
        case CommandKind::ExpectScene: {
            engine::Scene* s = engine::SceneManager::active();
            if (!s) return "no scene is loaded";
            return s->name() == c.text ? "" : "found \"" + s->name() + "\"";
        }
        case CommandKind::ExpectTimescale:
            // The scale is wrapped as a float value, so a script may write the expected number as
            // an int or a float.
            return compared(engine::Time::timeScale(), c);
        default:
            return {};
    }
}

}  // namespace app::script
