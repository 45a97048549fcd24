// Reading animator controllers and keyframe clips from their JSON files (the one place that reads them), through
// the content loader's JSON tree. Every fault of a file is its own problem, located by the file and JSON path,
// all reported in one pass.
// Sections: reading helpers; keyframe clips; animator controllers; the loaders.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>

#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/core/value.h"
#include "engine/scene/content_json.h"

namespace engine {

namespace {

using Kind = JsonValue::Kind;

// ---- reading helpers -----------------------------------------------------------------------------------

/// A number that fits a float, or nothing.
std::optional<float> number(const JsonValue& j) {
    float f;
    return j.toFloat(f) ? std::optional<float>(f) : std::nullopt;
}

/// The problems of one file.
class Problems {
public:
    // Remembers how long the list was at the start, so any() counts just what this file adds.
    // Problems that other readers append straight to the same list in the meantime count as well.
    explicit Problems(std::vector<ContentProblem>& list) : list_(list), before_(list.size()) {}
    void add(const ContentPlace& at, const std::string& message) { list_.push_back(at.problem(message)); }
    bool any() const { return list_.size() != before_; }

    /// Reports every key of an object that is not one of `known`, and every key given twice.
    void onlyKeys(const JsonValue& obj, const ContentPlace& at, std::initializer_list<std::string_view> known) {
        // Walks the members as written instead of looking up the known names, so unknown and
        // repeated keys both come to light. An unknown key is reported as unknown each time it
        // appears and is not also checked for repetition.
        for (const JsonMember& m : obj.members) {
            bool ok = false;
            for (auto k : known) ok |= m.key == k;
            if (!ok) {
                std::string list;
                for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                add(at / m.key, "unknown key; expected one of " + list);
            } else {
                givenTwice(obj, m, at);
            }
        }
    }
    /// Reports a member whose key came earlier in the object too; true then.
    bool givenTwice(const JsonValue& obj, const JsonMember& m, const ContentPlace& at) {
        // Compares addresses, not values: get() gives one member for a key, so a member whose
        // value lies elsewhere is a repeat. A key given twice with equal values is therefore still
        // reported.
        if (obj.get(m.key) == &m.value) return false;
        add(at / m.key, "key \"" + std::string(m.key) + "\" is given twice; expected it once");
        return true;
    }
    /// A finite number of seconds, above 0 (or at least 0 when zero is allowed).
    std::optional<float> seconds(const JsonValue& j, const ContentPlace& at, bool zeroAllowed) {
        std::optional<float> s = number(j);
        // Something that is not a number, a negative number and a zero that is not allowed all end
        // in the same message, which shows what was found.
        if (s && (*s > 0 || (zeroAllowed && *s == 0))) return s;
        add(at, std::string("expected a number of seconds ") + (zeroAllowed ? "of 0 or more" : "above 0") + ", found " +
                    describeJson(j));
        return std::nullopt;
    }
    std::optional<std::string> text(const JsonValue& j, const ContentPlace& at, bool emptyAllowed = false) {
        if (j.kind == Kind::String && (emptyAllowed || !j.text.empty())) return std::string(j.text);
        add(at,
            std::string(emptyAllowed ? "expected a text" : "expected a non-empty text") + ", found " + describeJson(j));
        return std::nullopt;
    }
    std::optional<bool> boolean(const JsonValue& j, const ContentPlace& at) {
        if (j.kind == Kind::Bool) return j.boolean;
        add(at, "expected true or false, found " + describeJson(j));
        return std::nullopt;
    }

private:
    std::vector<ContentProblem>& list_;
    size_t before_;
};

// ---- keyframe clips ------------------------------------------------------------------------------------

/// Keys in time order, each inside the clip; `read` turns one key's values (after the time) into the key.
template <class Key, class Read>
std::vector<Key> readKeys(const JsonValue& list, const ContentPlace& at, float length, const char* form, Problems& p,
                          Read read) {
    std::vector<Key> keys;
    // An empty list is a problem too: a track without keys of some sort leaves that member out.
    // This also means a list that is present never reaches sampling empty.
    if (list.kind != Kind::Array || list.items.empty()) {
        p.add(at, std::string("expected a list of keys ") + form + ", found " + describeJson(list));
        return keys;
    }
    for (size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& k = list.items[i];
        std::optional<Key> key;
        // The time is read first, and only from a non-empty array. `read` therefore runs just for
        // keys that are arrays with a number in front, and needs to check only their size and
        // remaining items.
        std::optional<float> time = k.kind == Kind::Array && !k.items.empty() ? number(k.items[0]) : std::nullopt;
        if (time) key = read(k);
        // A bad time and bad values both leave `key` empty, so a malformed key gives one problem,
        // and the loop goes on to the next key.
        if (!key) {
            p.add(at / i, std::string("expected a key ") + form + ", found " + describeJson(k));
            continue;
        }
        key->time = *time;
        // When the clip's length is unknown, `length` is infinity: the upper bound then never
        // triggers, while negative times are still reported.
        if (*time < 0 || *time > length)
            p.add(at / i,
                  "key time " + formatFloat(*time) + " s is outside the clip (0 to " + formatFloat(length) + " s)");
        else if (!keys.empty() && *time < keys.back().time)
            p.add(at / i,
                  "key time " + formatFloat(*time) + " s comes before the previous key's; keys go in time order");
        // A key with a bad time is kept, so the next key is compared with it. For times 0, 2, 1,
        // 1.5 only the 1 is reported, since 1.5 is compared with 1. The file is rejected in any
        // case.
        keys.push_back(*key);
    }
    return keys;
}

std::optional<AnimationClip::VectorKey> vectorKey(const JsonValue& k) {
    // The count includes the time, so a vector key has exactly four items. The time is left at 0
    // here and filled in by readKeys().
    if (k.items.size() != 4) return std::nullopt;
    auto x = number(k.items[1]), y = number(k.items[2]), z = number(k.items[3]);
    if (!x || !y || !z) return std::nullopt;
    return AnimationClip::VectorKey{0, {*x, *y, *z}};
}

std::optional<AnimationClip::ActiveKey> activeKey(const JsonValue& k) {
    // 0 and 1 are not accepted for false and true; the second item must be a JSON boolean.
    if (k.items.size() != 2 || k.items[1].kind != Kind::Bool) return std::nullopt;
    return AnimationClip::ActiveKey{0, k.items[1].boolean};
}

// Fills `track` in place and reports each fault without stopping, except when the track is not an
// object and there is nothing further to read. `length` limits the key times.
void readTrack(const JsonValue& t, const ContentPlace& at, float length, AnimationClip::Track& track, Problems& p) {
    if (t.kind != Kind::Object) {
        p.add(at,
              "expected a track {\"path\", \"position\", \"euler\", \"scale\", \"active\"}, found " + describeJson(t));
        return;
    }
    p.onlyKeys(t, at, {"path", "position", "euler", "scale", "active"});
    if (const JsonValue* j = t.get("path")) {
        // The empty path is allowed because it names the animated object itself.
        if (auto s = p.text(*j, at / "path", true)) {
            track.path = *s;
            // For "/Arm" the message suggests "Arm". The empty check has to come first, since
            // front() needs at least one character.
            if (!s->empty() && s->front() == '/')
                p.add(at / "path", "a track path goes down from the animated object: write \"" + s->substr(1) +
                                       "\" for its child, \"\" for the object itself");
        }
    } else {
        p.add(at, "missing \"path\" (the child it moves, \"\" for the animated object itself)");
    }
    const char* vectorForm = "[time, x, y, z]";
    using VectorKey = AnimationClip::VectorKey;
    if (const JsonValue* j = t.get("position"))
        track.position = readKeys<VectorKey>(*j, at / "position", length, vectorForm, p, vectorKey);
    if (const JsonValue* j = t.get("euler"))
        track.euler = readKeys<VectorKey>(*j, at / "euler", length, vectorForm, p, vectorKey);
    if (const JsonValue* j = t.get("scale"))
        track.scale = readKeys<VectorKey>(*j, at / "scale", length, vectorForm, p, vectorKey);
    if (const JsonValue* j = t.get("active"))
        track.active =
            readKeys<AnimationClip::ActiveKey>(*j, at / "active", length, "[time, true|false]", p, activeKey);
    // Tests whether the members are present, not whether their keys could be read. A malformed
    // "position" has already been reported and does not also count as a track without keys.
    if (!t.get("position") && !t.get("euler") && !t.get("scale") && !t.get("active"))
        p.add(at, "a track needs \"position\", \"euler\", \"scale\" or \"active\" keys");
}

}  // namespace

std::shared_ptr<const AnimationClip> readAnimationClip(std::string_view bytes, const std::string& name,
                                                       std::vector<ContentProblem>& problems) {
    // Shares the caller's list, so what the JSON parser appends to `problems` and what is added
    // through p end up together, in the order they are found.
    Problems p(problems);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // The default play name comes from the path: "clips/walk.json" gives "walk". A valid "name" in
    // the file replaces it below.
    clip->clipName = std::filesystem::path(name).stem().string();
    const ContentPlace top{name, ""};
    JsonDocument parsed;
    if (!parseContentJson(bytes, name, parsed, problems)) return nullptr;
    const JsonValue& doc = parsed.root();
    if (doc.kind != Kind::Object) {
        p.add(top, "expected an object {\"length\", \"loop\", \"tracks\"}, found " + describeJson(doc));
        return nullptr;
    }
    p.onlyKeys(doc, top, {"name", "length", "loop", "tracks"});
    if (const JsonValue* j = doc.get("name"))
        if (auto s = p.text(*j, top / "name")) clip->clipName = *s;
    float keyLimit = std::numeric_limits<float>::infinity();  // unknown length: key times are not checked
    if (const JsonValue* j = doc.get("length")) {
        // The limit is set only from a valid length. With a missing or bad one it stays infinite,
        // so one wrong length does not produce a further problem for every key.
        if (auto s = p.seconds(*j, top / "length", false)) keyLimit = clip->length = *s;
    } else {
        p.add(top, "missing \"length\" (seconds)");
    }
    if (const JsonValue* j = doc.get("loop"))
        if (auto b = p.boolean(*j, top / "loop")) clip->loop = *b;
    const JsonValue* tracks = doc.get("tracks");
    if (!tracks) {
        p.add(top, "missing \"tracks\" (a list, may be empty)");
    } else if (tracks->kind != Kind::Array) {
        p.add(top / "tracks", "expected a list of tracks, found " + describeJson(*tracks));
    } else {
        // Sized up front so that each track is read straight into its own slot, in file order.
        clip->tracks.resize(tracks->items.size());
        for (size_t i = 0; i < tracks->items.size(); ++i)
            readTrack(tracks->items[i], top / "tracks" / i, keyLimit, clip->tracks[i], p);
    }
    // A clip with any fault is dropped as a whole, so a caller gets either a complete clip or
    // nullptr with the reasons in the list.
    return p.any() ? nullptr : clip;
}

// ---- animator controllers ------------------------------------------------------------------------------

namespace {

// Takes the raw problem list besides p because loading a state's clip appends to that list
// directly. p still notices those additions, since it compares the size of the same list.
void readStates(const JsonValue& list, const ContentPlace& at, AnimatorController& c, Problems& p,
                std::vector<ContentProblem>& problems) {
    if (list.kind != Kind::Array || list.items.empty()) {
        p.add(at, "expected a non-empty list of states, found " + describeJson(list));
        return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& s = list.items[i];
        ContentPlace here = at / i;
        if (s.kind != Kind::Object) {
            p.add(here, "expected a state {\"name\", \"length\", \"clip\"}, found " + describeJson(s));
            // Entries that are not objects are skipped, so later states get lower indexes than in
            // the file. That does no harm to a usable controller, because the problem just added
            // rejects this one.
            continue;
        }
        p.onlyKeys(s, here, {"name", "length", "clip"});
        AnimatorController::State state;
        if (const JsonValue* j = s.get("name")) {
            if (auto n = p.text(*j, here / "name")) {
                state.name = *n;
                if (*n == "*") p.add(here / "name", "\"*\" stands for any state in transitions; choose another name");
                // insert() gives false in `second` when the name is already there. Names must be
                // unique because transitions refer to states by name and findState() stops at the
                // first match.
                if (!seen.insert(*n).second) p.add(here / "name", "a second state named \"" + *n + "\"");
            }
        } else {
            p.add(here, "missing \"name\"");
        }
        if (const JsonValue* j = s.get("clip")) {
            if (auto path = p.text(*j, here / "clip")) {
                // The clip's own faults are located in the clip file; one that cannot be read, here.
                state.clip = Assets::load<AnimationClip>(*path, here / "clip", problems);
                // The clip's length is the default for the state. It is set before "length" is
                // read, so an explicit value wins: a 2 s clip with "length" 1.5 makes a state of
                // 1.5 s.
                if (state.clip) state.length = state.clip->length;
            }
        }
        // Zero is allowed for a state, unlike for a clip.
        if (const JsonValue* j = s.get("length")) {
            if (auto len = p.seconds(*j, here / "length", true)) state.length = *len;
        } else if (!s.get("clip")) {
            p.add(here, "a state needs a \"length\" in seconds or a \"clip\" that gives it");
        }
        // A state with faults is added all the same, so that transitions naming it still resolve
        // and do not cause follow-on problems.
        c.states.push_back(std::move(state));
    }
}

/// A state named by a transition or the default state; "*" (any state) gives -1 where it is allowed.
std::optional<int> stateRef(const JsonValue& j, const ContentPlace& at, const AnimatorController& c, bool anyAllowed,
                            Problems& p) {
    auto n = p.text(j, at);
    if (!n) return std::nullopt;
    // Here -1 is a valid answer meaning any state, while no answer means a problem was reported.
    // Where "*" is not allowed it is looked up like any other name.
    if (anyAllowed && *n == "*") return -1;
    int i = c.findState(*n);
    if (i < 0) p.add(at, "no state named \"" + *n + "\"");
    // findState() also uses -1, for not found. It is turned into an empty result so that it cannot
    // be taken for "any state".
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// All conditions of a transition must hold together, so an empty object is refused: with nothing
// to test, the transition would always be taken.
void readConditions(const JsonValue& when, const ContentPlace& at, const AnimatorController& c,
                    AnimatorController::Transition& tr, Problems& p) {
    if (when.kind != Kind::Object || when.members.empty()) {
        p.add(at, "expected conditions {\"parameter\": true|false, ...}, found " + describeJson(when));
        return;
    }
    for (const JsonMember& m : when.members) {
        // Only the first of several equal keys is used; a repeat is reported and its value is not
        // looked at.
        if (p.givenTwice(when, m, at)) continue;
        int pi = c.findParameter(m.key);
        if (pi < 0) p.add(at / m.key, "no parameter named \"" + std::string(m.key) + "\"");
        // The value is read even when the parameter is unknown, so both faults of a member show up
        // in one pass.
        auto v = p.boolean(m.value, at / m.key);
        // Conditions store the parameter's index, which saves a search by name every frame.
        // Animator::values_ is filled in the same order, so the index fits both lists.
        if (pi >= 0 && v) tr.when.push_back({static_cast<size_t>(pi), *v});
    }
}

// Looks names up in c, so its states and parameters must have been read before. The order of the
// list is kept, and it matters: the animator takes the first transition that holds.
void readTransitions(const JsonValue& list, const ContentPlace& at, AnimatorController& c, Problems& p) {
    if (list.kind != Kind::Array) {
        p.add(at, "expected a list of transitions, found " + describeJson(list));
        return;
    }
    for (size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& t = list.items[i];
        ContentPlace here = at / i;
        if (t.kind != Kind::Object) {
            p.add(here, "expected a transition {\"from\", \"to\", \"when\"}, found " + describeJson(t));
            continue;
        }
        p.onlyKeys(t, here, {"from", "to", "when"});
        const JsonValue* from = t.get("from");
        const JsonValue* to = t.get("to");
        const JsonValue* when = t.get("when");
        // All three members are required, and one message covers whichever is absent. The details
        // of such a transition are not read.
        if (!from || !to || !when) {
            p.add(here, "a transition needs \"from\" (a state or \"*\" for any), \"to\" and \"when\"");
            continue;
        }
        AnimatorController::Transition tr;
        auto f = stateRef(*from, here / "from", c, true, p);
        auto d = stateRef(*to, here / "to", c, false, p);
        // "*" gives -1 and never equals a target index, so a transition from any state passes this
        // check. Animator::update() skips it while its target is the current state.
        if (f && d && *f == *d) p.add(here, "a transition into its own state would restart it every frame");
        // Read even when a state name failed, so that the faults in the conditions are reported
        // too.
        readConditions(*when, here / "when", c, tr, p);
        // Both ends must be known before the transition is stored, because `to` is later used as
        // an index into the states without another check.
        if (f && d) {
            tr.from = *f;
            tr.to = static_cast<size_t>(*d);
            c.transitions.push_back(std::move(tr));
        }
    }
}

void readParameters(const JsonValue& params, const ContentPlace& at, AnimatorController& c, Problems& p) {
    if (params.kind != Kind::Object) {
        p.add(at, "expected {\"name\": default true|false, ...}, found " + describeJson(params));
        return;
    }
    // The order in the file decides each parameter's index. A repeated key is skipped, so each
    // name gets one entry with the first default given.
    for (const JsonMember& m : params.members)
        if (!p.givenTwice(params, m, at))
            if (auto b = p.boolean(m.value, at / m.key)) c.parameters.push_back({std::string(m.key), *b});
}

}  // namespace

std::shared_ptr<const AnimatorController> readAnimatorController(std::string_view bytes, const std::string& name,
                                                                 std::vector<ContentProblem>& problems) {
    Problems p(problems);
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    const ContentPlace top{name, ""};
    JsonDocument parsed;
    if (!parseContentJson(bytes, name, parsed, problems)) return nullptr;
    const JsonValue& doc = parsed.root();
    if (doc.kind != Kind::Object) {
        p.add(top, "expected an object {\"parameters\", \"states\", \"defaultState\", \"transitions\"}, found " +
                       describeJson(doc));
        return nullptr;
    }
    p.onlyKeys(doc, top, {"parameters", "states", "defaultState", "transitions"});
    // The order of these reads matters, not the order in the file: the default state and the
    // transitions look up names, so parameters and states have to be filled in first.
    if (const JsonValue* params = doc.get("parameters")) readParameters(*params, top / "parameters", *c, p);
    if (const JsonValue* states = doc.get("states"))
        readStates(*states, top / "states", *c, p, problems);
    else
        p.add(top, "missing \"states\" (a non-empty list)");
    // The default state is optional. Without it, or when its name is unknown, c->defaultState
    // keeps its initial value; an unknown name also rejects the file.
    if (const JsonValue* d = doc.get("defaultState"))
        if (auto i = stateRef(*d, top / "defaultState", *c, false, p)) c->defaultState = static_cast<size_t>(*i);
    if (const JsonValue* t = doc.get("transitions")) readTransitions(*t, top / "transitions", *c, p);
    return p.any() ? nullptr : c;
}

// ---- the loaders ---------------------------------------------------------------------------------------

void registerAnimationLoaders() {
    Assets::registerLoader(AnimationClip::assetTypeName,
                           [](std::string_view bytes, const std::string& name, std::vector<ContentProblem>& problems) {
                               // The loader interface is untyped, so the clip is passed on as a
                               // pointer to const void. The shared_ptr still destroys it as an
                               // AnimationClip.
                               return std::static_pointer_cast<const void>(readAnimationClip(bytes, name, problems));
                           });
    Assets::registerLoader(AnimatorController::assetTypeName, [](std::string_view bytes, const std::string& name,
                                                                 std::vector<ContentProblem>& problems) {
        return std::static_pointer_cast<const void>(readAnimatorController(bytes, name, problems));
    });
}

}  // namespace engine
