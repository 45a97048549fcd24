// Scene loading, pass 1: objects, components, prefab instances and their overrides. Field values are only
// recorded here; pass 2 (field_write.cpp) writes them once every object exists.
#include <algorithm>
#include <cstdint>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_load.h"

namespace engine::sceneload {

namespace {

// The separator goes before a name once the text has something in it, and an empty list reads as
// "none", so a message still names an alternative.
std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// "enabled" leads the list because record() accepts that key for a component of whatever type,
// without looking it up in the type's field table.
std::string fieldNames(const TypeInfo& t) {
    std::vector<std::string> names{"enabled"};
    for (auto& f : t.fields) names.push_back(f.name);
    return joined(names);
}

// How each Key is spelled in a file.
constexpr std::string_view kKeyNames[] = {"objects",   "writtenFrom", "object",     "name",     "tag",
                                          "active",    "transform",   "components", "children", "prefab",
                                          "overrides", "path",        "position",   "rotation", "scale",
                                          "target",    "component",   "call",       "arg"};
// The array is indexed by the number of the Key, so both lists must keep the same order: Key::Tag
// is 4 and the fifth spelling is "tag". The assertion compares lengths alone; two swapped entries
// would still compile.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
std::string_view keyName(Key k) { return kKeyNames[static_cast<size_t>(k)]; }

// Components carry these keys besides their fields.
constexpr std::string_view kTypeKey = "type";
// record() tests for this key before the type's fields, and turns it into a flag on the component
// at once instead of a record for pass 2.
constexpr std::string_view kEnabledKey = "enabled";

// Calls f(item, where) for each item of an optional list; anything but a list is reported.
template <class F>
void eachItem(SceneLoad& load, const JsonValue* list, const Where& at, std::string_view expected, F&& f) {
    // A null list means the key was absent, which is allowed and reports nothing.
    if (!list) return;
    if (list->kind != JsonValue::Kind::Array) {
        load.problem(at, "found " + describeJson(*list) + "; expected " + std::string(expected));
        return;
    }
    for (size_t i = 0; i < list->items.size(); ++i) f(list->items[i], at / i);
}

// One spelling per prefab file, so that "./prefabs/a.json" and "prefabs/a.json" are one prefab for the cycle check.
// Content writes almost every name plainly (no empty, "." or ".." part): those are taken as they stand.
std::string prefabFileName(std::string_view text) {
    // Walks the parts between slashes. "prefabs/a.json" gives "prefabs", then "a.json" with no
    // slash after it, and is returned unchanged; "./prefabs/a.json" stops at "." and is normalized
    // to "prefabs/a.json". The normalization works on the text alone and never looks at the disk,
    // so links and letter case are not resolved.
    for (size_t start = 0;;) {
        const size_t slash = text.find('/', start);
        // At the last part there is no slash, and npos as the length takes everything up to the
        // end.
        const std::string_view part = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..")
            return std::filesystem::path(text).lexically_normal().generic_string();
        if (slash == std::string_view::npos) return std::string(text);
        start = slash + 1;
    }
}

// On failure the first elements of `out` may already be overwritten: [1, "x", 3] sets x before the
// text is refused. Callers therefore read into a scratch vector and copy it after a true result.
bool readVec3(const JsonValue& v, glm::vec3& out) {
    if (v.kind != JsonValue::Kind::Array || v.items.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!v.items[static_cast<size_t>(i)].toFloat(out[i])) return false;
    return true;
}

}  // namespace

// Reporting does not stop the load: the problem joins the caller's list, and each caller decides
// what to skip, so one load can show several faults.
void SceneLoad::problem(const Where& at, std::string message) { problems_.push_back(at.problem(std::move(message))); }

void SceneLoad::givenTwice(const Where& at, std::string_view key) {
    problem(at / key, "key \"" + std::string(key) + "\" is given twice; expected it once");
}

// Serves objects whose keys are field or type names, which have no Key to sort by. It compares
// with the earlier members one by one, so the cost grows with the square of the member count.
// Callers skip a member when this is true, so the first value counts; a key given three times is
// reported twice.
bool SceneLoad::repeatedKey(const JsonValue& v, size_t i, const Where& at) {
    const std::string_view key = v.members[i].key;
    for (size_t earlier = 0; earlier < i; ++earlier) {
        if (!keyIs(v.members[earlier].key, key)) continue;
        givenTwice(at, key);
        return true;
    }
    return false;
}

// `keys` must come in empty, since a filled slot is taken as a key already seen. After a fault the
// remaining members are still sorted, so the caller can go on with the usable ones.
bool SceneLoad::sortKeys(const JsonValue& v, const Where& at, std::initializer_list<Key> allowed, Keyed& keys) {
    bool clean = true;
    for (const JsonMember& m : v.members) {
        const Key* k = std::find_if(allowed.begin(), allowed.end(), [&](Key a) { return keyIs(m.key, keyName(a)); });
        if (k == allowed.end()) {
            std::vector<std::string> names;
            for (Key a : allowed) names.emplace_back(keyName(a));
            problem(at / m.key, "unknown key \"" + std::string(m.key) + "\"; expected one of: " + joined(names));
            clean = false;
            continue;
        }
        // A reference to the pointer in the array, so the assignment at the end of the loop body
        // fills `keys` itself.
        const JsonValue*& slot = keys.values_[static_cast<size_t>(*k)];
        if (slot) {
            givenTwice(at, m.key);
            clean = false;
            continue;
        }
        // Points into the document's storage; the document has to outlive `keys` and whatever is
        // recorded from it.
        slot = &m.value;
    }
    return clean;
}

// Scopes, records and origins keep pointers to `file` and into the tree of `root`, so the caller
// must hold both until this returns.
void SceneLoad::run(const std::string& file, const JsonValue& root) {
    // The scene's own document stays apart from the prefabs: a scene file is never a prefab.
    Where at{file, root, ""};
    if (root.kind != JsonValue::Kind::Object) {
        problem(at, "found " + describeJson(root) + "; expected a scene: { \"objects\": [ ... ] }");
        return;
    }
    // "writtenFrom" is a tool's note of what it wrote the file from; the loader leaves it alone.
    Keyed keys;
    sortKeys(root, at, {Key::Objects, Key::WrittenFrom}, keys);
    const JsonValue* objects = keys[Key::Objects];
    if (!objects || objects->kind != JsonValue::Kind::Array) {
        problem(at / "objects", std::string("found ") + (objects ? describeJson(*objects) : "nothing") +
                                    "; expected the list of the scene's root objects");
        return;
    }
    // Entries are passed this scope by reference while prefab instances append more scopes. The
    // deque keeps existing elements in place when it grows at the end; a vector could move them
    // and leave records dangling.
    const FileScope& scope = scopes_.emplace_back(FileScope{&file, &root, nullptr});
    for (size_t i = 0; i < objects->items.size(); ++i)
        buildEntry(objects->items[i], at / "objects" / i, nullptr, scope);
    // Must follow the whole loop: a field may name an object that stands later in the file, and
    // overrides may still replace records until the last entry is built.
    writeRecords();
    checkContracts();
}

// Returns nullptr when the entry is skipped. buildInstance relies on this to drop the rest of an
// instance whose prefab object could not be built.
Object* SceneLoad::buildEntry(const JsonValue& v, const Where& at, Object* parent, const FileScope& scope) {
    // The counter stops one past the limit. Entry 100001 raises it from 100000 to 100001 and is
    // reported; later entries find it above the limit here and return silently. Counting comes
    // before the other checks, so skipped entries count too.
    if (entries_ > kMaxSceneEntries) return nullptr;  // reported once, below
    if (++entries_ > kMaxSceneEntries) {
        problem(at, "the scene has more than " + std::to_string(kMaxSceneEntries) +
                        " object entries (counted through its prefab instances); the rest is not built");
        return nullptr;
    }
    // Root objects are built at depth 0, so levels 0 to 63 are built and level 64 is refused. An
    // instance and its prefab's root object share one level, though they count as two entries.
    if (depth_ >= kMaxObjectDepth) {
        problem(at, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                        " levels (counted through prefab instances); this object is skipped");
        return nullptr;
    }
    if (v.kind != JsonValue::Kind::Object) {
        problem(at, "found " + describeJson(v) + "; expected an object entry { \"name\": ..., ... }");
        return nullptr;
    }
    // The mere presence of the key decides, whatever its value, and buildInstance reports a wrong
    // one. The choice comes before sortKeys because the two kinds of entry allow different keys.
    if (v.get("prefab")) return buildInstance(v, at, parent, scope);
    Keyed keys;
    sortKeys(v, at, {Key::Name, Key::Tag, Key::Active, Key::Transform, Key::Components, Key::Children}, keys);
    const JsonValue* name = keys[Key::Name];
    if (!name) problem(at / "name", "an object needs a \"name\"");
    // An object without a usable name is still made, so that its components and children are built
    // and their problems reported too. A missing name is reported above; a name of the wrong kind
    // gets "?" here and is reported by applyObjectKeys.
    Object& o =
        scene_.createObject(name && name->kind == JsonValue::Kind::String ? std::string(name->text) : "?", parent);
    applyObjectKeys(o, keys, at);
    eachItem(*this, keys[Key::Components], at / "components", "a list of components",
             [&](const JsonValue& c, const Where& w) { buildComponent(o, c, w, scope); });
    buildChildren(keys[Key::Children], at, o, scope);
    return &o;
}

// Also used for the children an instance adds, which then stand one level below the prefab's root
// object. The depth is raised around the whole list and must be lowered again on leaving, or later
// siblings would count as deeper than they are.
void SceneLoad::buildChildren(const JsonValue* children, const Where& at, Object& parent, const FileScope& scope) {
    ++depth_;
    eachItem(*this, children, at / "children", "a list of objects",
             [&](const JsonValue& c, const Where& w) { buildEntry(c, w, &parent, scope); });
    --depth_;
}

// Shared by plain entries, instances and overrides. An absent or faulty key leaves the object as
// it is, which is how an instance keeps its prefab's name or tag unless it gives its own. A slash
// in a name is refused because object paths use it as their separator.
void SceneLoad::applyObjectKeys(Object& o, const Keyed& keys, const Where& at) {
    if (const JsonValue* name = keys[Key::Name]) {
        if (name->kind != JsonValue::Kind::String || name->text.empty() || name->text.find('/') != std::string::npos)
            problem(at / "name", "found " + describeJson(*name) + "; expected a non-empty name without \"/\"");
        else if (o.name() != name->text)
            o.setName(std::string(name->text));  // an entry was made with its name
    }
    if (const JsonValue* tag = keys[Key::Tag]) {
        if (tag->kind != JsonValue::Kind::String || tag->text.empty())
            problem(at / "tag", "found " + describeJson(*tag) + "; expected a tag text (\"Untagged\" by default)");
        else
            o.setTag(std::string(tag->text));
    }
    if (const JsonValue* active = keys[Key::Active]) {
        if (active->kind != JsonValue::Kind::Bool)
            problem(at / "active", "found " + describeJson(*active) + "; expected true or false");
        else
            o.setActive(active->boolean);  // the scene is not live: this only records the flag
    }
    if (const JsonValue* t = keys[Key::Transform]) applyTransform(o, *t, at / "transform");
}

// Parts that are not given keep their present value: an override with just "position" leaves the
// prefab's rotation and scale alone.
void SceneLoad::applyTransform(Object& o, const JsonValue& v, const Where& at) {
    if (v.kind != JsonValue::Kind::Object) {
        problem(at, "found " + describeJson(v) + "; expected { \"position\", \"rotation\", \"scale\" }");
        return;
    }
    Keyed keys;
    sortKeys(v, at, {Key::Position, Key::Rotation, Key::Scale}, keys);
    Transform& t = o.transform();
    // Scratch for all three parts. It reaches the transform after a successful read, so a
    // half-read list changes nothing there.
    glm::vec3 p;
    if (const JsonValue* pos = keys[Key::Position]) {
        if (readVec3(*pos, p))
            t.localPosition = p;
        else
            problem(at / "position", "found " + describeJson(*pos) + "; expected [x, y, z] in metres");
    }
    if (const JsonValue* rot = keys[Key::Rotation]) {
        if (readVec3(*rot, p))
            t.localRotation = Transform::fromEuler(p);
        else
            problem(at / "rotation", "found " + describeJson(*rot) + "; expected [pitch, heading, roll] in degrees");
    }
    if (const JsonValue* scale = keys[Key::Scale]) {
        // One number is tried first: 2 becomes (2, 2, 2). A list fails that conversion and is then
        // read as three numbers.
        float uniform;
        if (scale->toFloat(uniform))
            t.localScale = glm::vec3(uniform);
        else if (readVec3(*scale, p))
            t.localScale = p;
        else
            problem(at / "scale", "found " + describeJson(*scale) + "; expected [x, y, z] or one number");
    }
}

void SceneLoad::buildComponent(Object& o, const JsonValue& v, const Where& at, const FileScope& scope) {
    if (v.kind != JsonValue::Kind::Object) {
        problem(at, "found " + describeJson(v) + "; expected a component { \"type\": ..., fields... }");
        return;
    }
    // Takes the first "type" if there are several; the loop over the members below reports the
    // others.
    const JsonValue* typeName = v.get(kTypeKey);
    if (!typeName || typeName->kind != JsonValue::Kind::String) {
        problem(at / kTypeKey, std::string("found ") + (typeName ? describeJson(*typeName) : "nothing") +
                                   "; expected the component type's name");
        return;
    }
    const TypeInfo* type = TypeRegistry::instance().find(typeName->text);
    if (!type) {
        problem(at / kTypeKey,
                "unknown component type \"" + std::string(typeName->text) + "\"; the component is skipped");
        return;
    }
    Component& c = o.addComponent(*type);
    // Keeps the component's entry and scope beside it, since the component itself does not tell
    // where it was written. Both are pointers, so the entry's document and the scope must last for
    // the load.
    origins_.push_back({&c, &v, &scope});
    // Repeated keys are dropped here, so each field of this new component is recorded at most
    // once. That is why `overriding` can be false and the index look-up skipped.
    for (size_t i = 0; i < v.members.size(); ++i)
        if (!repeatedKey(v, i, at) && v.members[i].key != kTypeKey)
            record(c, *type, v.members[i].key, v.members[i].value, at / v.members[i].key, scope, false);
}

// Decides what a component's key means: the enabled flag is applied at once, a known field is
// noted for pass 2, and an unknown one is reported and dropped. The kind of a field's value is not
// checked here.
void SceneLoad::record(Component& c, const TypeInfo& type, std::string_view key, const JsonValue& v, const Where& at,
                       const FileScope& scope, bool overriding) {
    if (key == kEnabledKey) {
        if (v.kind != JsonValue::Kind::Bool)
            problem(at, "found " + describeJson(v) + "; expected true or false");
        else
            c.setEnabled(v.boolean);  // not live yet: only the flag
        return;
    }
    const FieldInfo* f = type.findField(key);
    if (!f) {
        problem(at, "unknown field \"" + std::string(key) + "\" of " + type.name + "; its fields: " + fieldNames(type));
        return;
    }
    // Four pointers and no copy of the value. The scope is the one the value was written in, so an
    // override also replaces where "./" paths start: at the root of the overriding file's scope,
    // not the prefab's.
    Record r{&c, f, &v, &scope};
    // The current count is offered as the index for an unknown pair. With 12 records, a field the
    // prefab set in record 7 returns 7 and is replaced; a field it left out returns 12, which
    // equals the count, so the record is appended. A second override of that field then finds 12
    // and replaces it.
    size_t i = overriding ? recordIndex_.findOrAdd(&c, f, records_.size()) : records_.size();
    if (i == records_.size())
        records_.push_back(r);
    else
        records_[i] = r;  // an override replaces the prefab's value
}

// Looks up and inserts in one probe. When `next` comes back for a new pair, the caller must append
// the record at that index, or the table would point past the end.
size_t SceneLoad::RecordIndex::findOrAdd(const Component* c, const FieldInfo* f, size_t next) {
    // With 16 slots, eight pairs fit and the ninth call grows the table, as 2 * 9 is more than 16.
    // An empty table grows here as well, so the mask below is never computed from a size of zero.
    if (2 * (used_ + 1) > slots_.size()) grow();  // at most half full: probes stay short
    // Sizes start at 16 and double, so they stay powers of two and the mask works as a remainder.
    const size_t mask = slots_.size() - 1;
    // The hash just picks the slot to start from. Both pointers are compared below, so two pairs
    // with the same hash cost extra steps but are not confused.
    size_t h = (reinterpret_cast<uintptr_t>(c) * 0x9e3779b97f4a7c15u) ^ (reinterpret_cast<uintptr_t>(f) >> 4);
    // Steps on to the next slot and wraps at the end. The loop ends because at least half the
    // slots are free, and since pairs are never removed one by one, reaching a free slot proves
    // the pair is absent.
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        Slot& s = slots_[at];
        if (!s.component) {
            s = {c, f, next};
            ++used_;
            return next;
        }
        if (s.component == c && s.field == f) return s.record;
    }
}

// Rebuilds the table for one instance. Nested instances have finished their own overrides by then,
// so the outer one can discard their table; its range still includes their records, because
// `first` was taken before they were built.
void SceneLoad::RecordIndex::cover(const std::vector<Record>& records, size_t first) {
    // Leaves room for one more pair than there are records: ten records need 22 slots and get 32.
    // The inserts below therefore never trigger grow().
    size_t size = 16;
    while (size < 2 * (records.size() - first + 1)) size *= 2;
    slots_.assign(size, Slot{});
    used_ = 0;
    for (size_t i = first; i < records.size(); ++i) findOrAdd(records[i].component, records[i].field, i);
}

// Every pair is inserted again because the doubled size changes the mask, and with it the slot
// where a probe starts. Eight pairs from 16 slots go into 32, so findOrAdd does not call back into
// this function.
void SceneLoad::RecordIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
        if (s.component) findOrAdd(s.component, s.field, s.record);
}

const SceneLoad::Document* SceneLoad::prefabDocument(const std::string& file, const Where& at) {
    // A file that was read but found faulty stays in the map with `ok` false. Later instances get
    // nullptr without a second report, since its problems are already listed.
    if (auto it = documents_.find(file); it != documents_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto doc = std::make_unique<Document>();
    doc->file = file;
    std::string bytes, why;
    if (!Assets::readFile(file, bytes, why)) {
        problem(at, "cannot read prefab file " + quotedName(file) + ": " + why + "; the instance is skipped");
        return nullptr;  // not cached: every such instance is reported where it stands
    }
    doc->ok = parseContentJson(bytes, file, doc->parsed, problems_);
    const JsonValue& root = doc->parsed.root();
    Where top{file, root, ""};
    if (doc->ok && (root.kind != JsonValue::Kind::Object || !root.get("object"))) {
        std::string found = root.kind == JsonValue::Kind::Object ? "an object without \"object\"" : describeJson(root);
        problem(top, "found " + found + "; expected a prefab: { \"object\": { ... } }");
        doc->ok = false;
    }
    // Reports extra keys but does not reject the prefab, so the sorted result is not used. Because
    // the document is then stored, this happens once per file rather than once per instance.
    if (doc->ok) {
        Keyed keys;
        sortKeys(root, top, {Key::Object}, keys);
    }
    // The map owns the document through a unique_ptr, so its address holds while other prefabs are
    // added. Scopes point to its file name and records to its values. `doc` is empty after the
    // move, hence the reference to the stored one.
    const Document& stored = *documents_.emplace(file, std::move(doc)).first->second;
    return stored.ok ? &stored : nullptr;
}

// Expands the prefab by building its object entry under the instance's own parent, then applies
// what the instance changes and adds. A prefab can itself contain instances, so this recurses
// through buildEntry.
Object* SceneLoad::buildInstance(const JsonValue& v, const Where& at, Object* parent, const FileScope& scope) {
    Keyed keys;
    sortKeys(
        v, at,
        {Key::Prefab, Key::Name, Key::Tag, Key::Active, Key::Transform, Key::Overrides, Key::Components, Key::Children},
        keys);
    // Not null: buildEntry comes here after finding a "prefab" key, and sortKeys has that key in
    // its allowed list.
    const JsonValue& prefab = *keys[Key::Prefab];
    if (prefab.kind != JsonValue::Kind::String || prefab.text.empty()) {
        problem(at / "prefab", "found " + describeJson(prefab) + "; expected a prefab file path");
        return nullptr;
    }
    const std::string file = prefabFileName(prefab.text);
    // Looks just at prefabs still being expanded, so using one prefab twice side by side is fine.
    // If a.json holds b.json and b.json holds a.json, the stack is a.json, b.json when a.json
    // comes up again, and the chain reads "a.json -> b.json -> a.json".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), file) != prefabStack_.end()) {
        std::string chain;
        for (auto& p : prefabStack_) chain += p + " -> ";
        problem(at / "prefab", "prefab cycle: " + chain + file + "; the instance is skipped");
        return nullptr;
    }
    // With 32 prefabs open, the next one inside them is refused. The stack cannot be empty here,
    // so front() is valid.
    if (prefabStack_.size() >= kMaxPrefabNesting) {
        problem(at / "prefab", "prefab instances nest deeper than " + std::to_string(kMaxPrefabNesting) +
                                   " levels (from " + prefabStack_.front() + "); the instance is skipped");
        return nullptr;
    }
    const Document* doc = prefabDocument(file, at / "prefab");
    if (!doc) return nullptr;

    prefabStack_.push_back(file);
    // Taken before the prefab is built, so that everything its components record, nested instances
    // included, lies from this index on.
    const size_t firstRecord = records_.size();
    const JsonValue& prefabRoot = doc->parsed.root();
    // Nested instances append their own scopes while this reference is in use; the deque leaves it
    // valid.
    FileScope& inner = scopes_.emplace_back(FileScope{&doc->file, &prefabRoot, nullptr});
    Object* root = buildEntry(*prefabRoot.get("object"), Where{doc->file, prefabRoot, "/object"}, parent, inner);
    // Comes before the null check, so the stack is restored on both ways out. The children the
    // instance adds are built after it, and may use the same prefab again without counting as a
    // cycle.
    prefabStack_.pop_back();
    if (!root) return nullptr;
    // Records keep a pointer to the scope; the root is known only now, and pass 2 reads it.
    inner.root = root;

    // The instance's own keys, then its overrides, then its added components and children: overrides reach only
    // the prefab's objects.
    applyObjectKeys(*root, keys, at);
    // Built just when there are overrides, which spares other instances the work. It must come
    // before the added components, whose records do not belong to the prefab. Without overrides an
    // old table may remain, but nothing consults it.
    if (keys[Key::Overrides]) recordIndex_.cover(records_, firstRecord);
    eachItem(*this, keys[Key::Overrides], at / "overrides", "a list of overrides",
             [&](const JsonValue& o, const Where& w) { applyOverride(*root, o, w, scope); });
    // Added components and children get the outer scope, not `inner`, because they are written in
    // the instance's file and their "./" paths start from that file's root.
    eachItem(*this, keys[Key::Components], at / "components", "a list of components",
             [&](const JsonValue& c, const Where& w) { buildComponent(*root, c, w, scope); });
    buildChildren(keys[Key::Children], at, *root, scope);
    return root;
}

// A faulty override is reported and left out while the others still apply. They run in list order,
// so when two set the same field the later one stays.
void SceneLoad::applyOverride(Object& root, const JsonValue& v, const Where& at, const FileScope& scope) {
    if (v.kind != JsonValue::Kind::Object) {
        problem(at, "found " + describeJson(v) + "; expected an override { \"path\": ..., ... }");
        return;
    }
    Keyed keys;
    sortKeys(v, at, {Key::Path, Key::Name, Key::Tag, Key::Active, Key::Transform, Key::Components}, keys);
    const JsonValue* path = keys[Key::Path];
    if (!path || path->kind != JsonValue::Kind::String) {
        problem(at / "path", std::string("found ") + (path ? describeJson(*path) : "nothing") +
                                 "; expected the path of an object of the prefab (\"\" for its root)");
        return;
    }
    Object* target = root.find(path->text);
    if (!target) {
        problem(at / "path",
                "the prefab has no object \"" + std::string(path->text) + "\" under its root " + root.path());
        return;
    }
    // Runs before the components are looked at, so a valid name, tag or transform takes effect
    // even if "components" turns out to be wrong.
    applyObjectKeys(*target, keys, at);
    const JsonValue* comps = keys[Key::Components];
    if (!comps) return;
    if (comps->kind != JsonValue::Kind::Object) {
        problem(at / "components", "found " + describeJson(*comps) + "; expected { \"Type\": { field: value } }");
        return;
    }
    // Here components are an object keyed by type name, not a list as in an entry, so a type given
    // twice is a repeated key and its second block is skipped whole.
    for (size_t i = 0; i < comps->members.size(); ++i) {
        if (repeatedKey(*comps, i, at / "components")) continue;
        auto& [typeName, fields] = comps->members[i];
        const Where components = at / "components";
        const Where here = components / typeName;
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) {
            problem(here, "unknown component type \"" + std::string(typeName) + "\"");
            continue;
        }
        Component* c = target->getComponent(*type);
        if (!c) {
            problem(here, target->path() + " has no " + std::string(typeName) + " component to override");
            continue;
        }
        if (fields.kind != JsonValue::Kind::Object) {
            problem(here, "found " + describeJson(fields) + "; expected { field: value, ... }");
            continue;
        }
        // The component belongs to the covered instance, so `true` lets record() find the prefab's
        // value and replace it. A field the prefab never set gets a new record.
        for (size_t j = 0; j < fields.members.size(); ++j)
            if (!repeatedKey(fields, j, here))
                record(*c, *type, fields.members[j].key, fields.members[j].value, here / fields.members[j].key, scope,
                       true);
    }
}

}  // namespace engine::sceneload
