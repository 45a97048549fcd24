// Reading animator controllers and keyframe clips from their JSON files (the one place that parses them).
// Every problem of a file is reported in one pass, each with the file and the JSON path.
// Sections: reading helpers; keyframe clips; animator controllers; the loaders.
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "engine/core/value.h"

namespace engine {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// ---- reading helpers -----------------------------------------------------------------------------------

std::string child(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);  // JSON pointer escapes
    return out;
}
std::string child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

/// A number that fits a float, or nothing.
std::optional<float> number(const json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::string shown(const json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

/// The problems of one file.
class Problems {
public:
    explicit Problems(std::string file) : file_(std::move(file)) {}
    void add(const std::string& path, const std::string& message) {
        list_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }
    bool any() const { return !list_.empty(); }
    std::string text() const {
        std::string out;
        for (const auto& l : list_) out += (out.empty() ? "" : "; ") + l;
        return out;
    }
    /// Reports every key of an object that is not one of `known`.
    void onlyKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : obj.items()) {
            bool ok = false;
            for (auto k : known) ok |= key == k;
            if (ok) continue;
            std::string list;
            for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            add(child(path, key), "unknown key; expected one of " + list);
        }
    }
    /// A finite number of seconds, above 0 (or at least 0 when zero is allowed).
    std::optional<float> seconds(const json& j, const std::string& path, bool zeroAllowed) {
        std::optional<float> s = number(j);
        if (s && (*s > 0 || (zeroAllowed && *s == 0))) return s;
        add(path, std::string("expected a number of seconds ") + (zeroAllowed ? "of 0 or more" : "above 0") +
                      ", found " + shown(j));
        return std::nullopt;
    }
    std::optional<std::string> text(const json& j, const std::string& path, bool emptyAllowed = false) {
        if (j.is_string() && (emptyAllowed || !j.get<std::string>().empty())) return j.get<std::string>();
        add(path, std::string(emptyAllowed ? "expected a text" : "expected a non-empty text") + ", found " + shown(j));
        return std::nullopt;
    }
    std::optional<bool> boolean(const json& j, const std::string& path) {
        if (j.is_boolean()) return j.get<bool>();
        add(path, "expected true or false, found " + shown(j));
        return std::nullopt;
    }

private:
    std::string file_;
    std::vector<std::string> list_;
};

const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<json> parseFile(const fs::path& file, Problems& p) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        p.add("", "cannot open " + file.string());
        return std::nullopt;
    }
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t cut = what.find("] ");
        p.add("", "bad JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
        return std::nullopt;
    }
}

// ---- keyframe clips ------------------------------------------------------------------------------------

/// Keys in time order, each inside the clip; `read` turns one key's values (after the time) into the key.
template <class Key, class Read>
std::vector<Key> readKeys(const json& list, const std::string& path, float length, const char* form, Problems& p,
                          Read read) {
    std::vector<Key> keys;
    if (!list.is_array() || list.empty()) {
        p.add(path, std::string("expected a list of keys ") + form + ", found " + shown(list));
        return keys;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        std::string at = child(path, i);
        std::optional<Key> key;
        std::optional<float> time = k.is_array() && !k.empty() ? number(k[0]) : std::nullopt;
        if (time) key = read(k);
        if (!key) {
            p.add(at, std::string("expected a key ") + form + ", found " + shown(k));
            continue;
        }
        key->time = *time;
        if (*time < 0 || *time > length)
            p.add(at, "key time " + formatFloat(*time) + " s is outside the clip (0 to " + formatFloat(length) + " s)");
        else if (!keys.empty() && *time < keys.back().time)
            p.add(at, "key time " + formatFloat(*time) + " s comes before the previous key's; keys go in time order");
        keys.push_back(*key);
    }
    return keys;
}

std::optional<AnimationClip::VectorKey> vectorKey(const json& k) {
    if (k.size() != 4) return std::nullopt;
    auto x = number(k[1]), y = number(k[2]), z = number(k[3]);
    if (!x || !y || !z) return std::nullopt;
    return AnimationClip::VectorKey{0, {*x, *y, *z}};
}

std::optional<AnimationClip::ActiveKey> activeKey(const json& k) {
    if (k.size() != 2 || !k[1].is_boolean()) return std::nullopt;
    return AnimationClip::ActiveKey{0, k[1].get<bool>()};
}

void readTrack(const json& t, const std::string& path, float length, AnimationClip::Track& track, Problems& p) {
    if (!t.is_object()) {
        p.add(path, "expected a track {\"path\", \"position\", \"euler\", \"scale\", \"active\"}, found " + shown(t));
        return;
    }
    p.onlyKeys(t, path, {"path", "position", "euler", "scale", "active"});
    if (const json* j = member(t, "path")) {
        if (auto s = p.text(*j, child(path, "path"), true)) {
            track.path = *s;
            if (!s->empty() && s->front() == '/')
                p.add(child(path, "path"), "a track path goes down from the animated object: write \"" + s->substr(1) +
                                               "\" for its child, \"\" for the object itself");
        }
    } else {
        p.add(path, "missing \"path\" (the child it moves, \"\" for the animated object itself)");
    }
    const char* vectorForm = "[time, x, y, z]";
    if (const json* j = member(t, "position"))
        track.position =
            readKeys<AnimationClip::VectorKey>(*j, child(path, "position"), length, vectorForm, p, vectorKey);
    if (const json* j = member(t, "euler"))
        track.euler = readKeys<AnimationClip::VectorKey>(*j, child(path, "euler"), length, vectorForm, p, vectorKey);
    if (const json* j = member(t, "scale"))
        track.scale = readKeys<AnimationClip::VectorKey>(*j, child(path, "scale"), length, vectorForm, p, vectorKey);
    if (const json* j = member(t, "active"))
        track.active =
            readKeys<AnimationClip::ActiveKey>(*j, child(path, "active"), length, "[time, true|false]", p, activeKey);
    if (!member(t, "position") && !member(t, "euler") && !member(t, "scale") && !member(t, "active"))
        p.add(path, "a track needs \"position\", \"euler\", \"scale\" or \"active\" keys");
}

std::shared_ptr<const AnimationClip> readClip(const fs::path& file, const std::string& name, std::string& error) {
    Problems p(name);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->clipName = fs::path(name).stem().string();
    std::optional<json> doc = parseFile(file, p);
    if (doc && !doc->is_object())
        p.add("", "expected an object {\"length\", \"loop\", \"tracks\"}, found " + shown(*doc));
    if (doc && doc->is_object()) {
        p.onlyKeys(*doc, "", {"name", "length", "loop", "tracks"});
        if (const json* j = member(*doc, "name"))
            if (auto s = p.text(*j, "/name")) clip->clipName = *s;
        float keyLimit = std::numeric_limits<float>::infinity();  // unknown length: key times are not checked
        if (const json* j = member(*doc, "length")) {
            if (auto s = p.seconds(*j, "/length", false)) keyLimit = clip->length = *s;
        } else {
            p.add("", "missing \"length\" (seconds)");
        }
        if (const json* j = member(*doc, "loop"))
            if (auto b = p.boolean(*j, "/loop")) clip->loop = *b;
        const json* tracks = member(*doc, "tracks");
        if (!tracks || !tracks->is_array()) {
            p.add(tracks ? "/tracks" : "", tracks ? "expected a list of tracks, found " + shown(*tracks)
                                                  : std::string("missing \"tracks\" (a list, may be empty)"));
        } else {
            clip->tracks.resize(tracks->size());
            for (size_t i = 0; i < tracks->size(); ++i)
                readTrack((*tracks)[i], child("/tracks", i), keyLimit, clip->tracks[i], p);
        }
    }
    if (p.any()) {
        error = p.text();
        return nullptr;
    }
    return clip;
}

// ---- animator controllers ------------------------------------------------------------------------------

void readStates(const json& list, AnimatorController& c, Problems& p) {
    if (!list.is_array() || list.empty()) {
        p.add("/states", "expected a non-empty list of states, found " + shown(list));
        return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& s = list[i];
        std::string at = child("/states", i);
        if (!s.is_object()) {
            p.add(at, "expected a state {\"name\", \"length\", \"clip\"}, found " + shown(s));
            continue;
        }
        p.onlyKeys(s, at, {"name", "length", "clip"});
        AnimatorController::State state;
        if (const json* j = member(s, "name")) {
            if (auto n = p.text(*j, child(at, "name"))) {
                state.name = *n;
                if (*n == "*")
                    p.add(child(at, "name"), "\"*\" stands for any state in transitions; choose another name");
                if (!seen.insert(*n).second) p.add(child(at, "name"), "a second state named \"" + *n + "\"");
            }
        } else {
            p.add(at, "missing \"name\"");
        }
        if (const json* j = member(s, "clip")) {
            if (auto path = p.text(*j, child(at, "clip"))) {
                std::string err;
                state.clip = Assets::load<AnimationClip>(*path, err);
                if (!state.clip)
                    p.add(child(at, "clip"), "cannot load the clip: " + err);
                else
                    state.length = state.clip->length;
            }
        }
        if (const json* j = member(s, "length")) {
            if (auto len = p.seconds(*j, child(at, "length"), true)) state.length = *len;
        } else if (!member(s, "clip")) {
            p.add(at, "a state needs a \"length\" in seconds or a \"clip\" that gives it");
        }
        c.states.push_back(std::move(state));
    }
}

/// A state named by a transition or the default state; "*" (any state) gives -1 where it is allowed.
std::optional<int> stateRef(const json& j, const std::string& path, const AnimatorController& c, bool anyAllowed,
                            Problems& p) {
    auto n = p.text(j, path);
    if (!n) return std::nullopt;
    if (anyAllowed && *n == "*") return -1;
    int i = c.findState(*n);
    if (i < 0) p.add(path, "no state named \"" + *n + "\"");
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

void readTransitions(const json& list, AnimatorController& c, Problems& p) {
    if (!list.is_array()) {
        p.add("/transitions", "expected a list of transitions, found " + shown(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        std::string at = child("/transitions", i);
        if (!t.is_object()) {
            p.add(at, "expected a transition {\"from\", \"to\", \"when\"}, found " + shown(t));
            continue;
        }
        p.onlyKeys(t, at, {"from", "to", "when"});
        AnimatorController::Transition tr;
        const json* from = member(t, "from");
        const json* to = member(t, "to");
        const json* when = member(t, "when");
        if (!from || !to || !when) {
            p.add(at, "a transition needs \"from\" (a state or \"*\" for any), \"to\" and \"when\"");
            continue;
        }
        auto f = stateRef(*from, child(at, "from"), c, true, p);
        auto d = stateRef(*to, child(at, "to"), c, false, p);
        if (f && d && *f == *d) p.add(at, "a transition into its own state would restart it every frame");
        if (!when->is_object() || when->empty()) {
            p.add(child(at, "when"), "expected conditions {\"parameter\": true|false, ...}, found " + shown(*when));
        } else {
            for (const auto& [param, value] : when->items()) {
                int pi = c.findParameter(param);
                if (pi < 0) p.add(child(child(at, "when"), param), "no parameter named \"" + param + "\"");
                auto v = p.boolean(value, child(child(at, "when"), param));
                if (pi >= 0 && v) tr.when.push_back({static_cast<size_t>(pi), *v});
            }
        }
        if (f && d) {
            tr.from = *f;
            tr.to = static_cast<size_t>(*d);
            c.transitions.push_back(std::move(tr));
        }
    }
}

std::shared_ptr<const AnimatorController> readController(const fs::path& file, const std::string& name,
                                                         std::string& error) {
    Problems p(name);
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    std::optional<json> doc = parseFile(file, p);
    if (doc && !doc->is_object())
        p.add("", "expected an object {\"parameters\", \"states\", \"defaultState\", \"transitions\"}, found " +
                      shown(*doc));
    if (doc && doc->is_object()) {
        p.onlyKeys(*doc, "", {"parameters", "states", "defaultState", "transitions"});
        if (const json* params = member(*doc, "parameters")) {
            if (!params->is_object())
                p.add("/parameters", "expected {\"name\": default true|false, ...}, found " + shown(*params));
            else
                for (const auto& [n, v] : params->items())
                    if (auto b = p.boolean(v, child("/parameters", n))) c->parameters.push_back({n, *b});
        }
        if (const json* states = member(*doc, "states"))
            readStates(*states, *c, p);
        else
            p.add("", "missing \"states\" (a non-empty list)");
        if (const json* d = member(*doc, "defaultState")) {
            if (auto i = stateRef(*d, "/defaultState", *c, false, p)) c->defaultState = static_cast<size_t>(*i);
        }
        if (const json* t = member(*doc, "transitions")) readTransitions(*t, *c, p);
    }
    if (p.any()) {
        error = p.text();
        return nullptr;
    }
    return c;
}

}  // namespace

// ---- the loaders ---------------------------------------------------------------------------------------

void registerAnimationLoaders() {
    Assets::registerLoader(AnimationClip::assetTypeName,
                           [](const fs::path& f, const std::string& name, std::string& err) {
                               return std::static_pointer_cast<const void>(readClip(f, name, err));
                           });
    Assets::registerLoader(AnimatorController::assetTypeName,
                           [](const fs::path& f, const std::string& name, std::string& err) {
                               return std::static_pointer_cast<const void>(readController(f, name, err));
                           });
}

}  // namespace engine
