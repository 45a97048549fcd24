// Inside the scene loader (engine/scene only). A load runs in two passes over one scene file and the prefabs it
// uses: the first builds every object and component and records each designer field with the JSON value it gets
// (an override replaces the record of the prefab's value); the second writes the records through the reflection
// tables, once every object exists, so references may point forward. Then each component checks its contract.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"
#include "engine/scene/content_json.h"
#include "engine/scene/where.h"

namespace engine::sceneload {

/// Bounds of one scene, so that a few small prefab files cannot expand into millions of objects or a chain of
/// prefabs nest the loader deeper than its stack: object entries visited (built or skipped, counted through
/// every prefab instance), levels of objects under the scene root, and prefab instances inside one another.
constexpr size_t kMaxSceneEntries = 100000;
constexpr int kMaxObjectDepth = 64;
constexpr size_t kMaxPrefabNesting = 32;

/// The keys of the loader's own entries: scene and prefab files, objects, prefab instances, overrides, transforms
/// and bindings.
enum class Key : uint8_t {
    Objects,
    WrittenFrom,
    Object,
    Name,
    Tag,
    Active,
    Transform,
    Components,
    Children,
    Prefab,
    Overrides,
    Path,
    Position,
    Rotation,
    Scale,
    Target,
    Component,
    Call,
    Arg,
    Count
};

/// An entry's values by key, sorted in one pass over its members (SceneLoad::sortKeys): the first value of each
/// allowed key, or nullptr.
class Keyed {
public:
    const JsonValue* operator[](Key k) const { return values_[static_cast<size_t>(k)]; }

private:
    friend class SceneLoad;
    std::array<const JsonValue*, static_cast<size_t>(Key::Count)> values_{};
};

/// The file a value was written in: "./" paths start at `root` (a prefab instance's root; nullptr in a scene file).
struct FileScope {
    const std::string* file;    // the file's name, kept by the load
    const JsonValue* document;  // the file's whole tree
    Object* root = nullptr;

    /// The place of a value written in this file, found only when it is spelled out (Where::found).
    Where placeOf(const JsonValue& value) const { return Where::found(*file, *document, value); }
};

class SceneLoad {
public:
    SceneLoad(Scene& scene, std::vector<ContentProblem>& problems) : scene_(scene), problems_(problems) {}

    /// Both passes and the contract checks over the tree of one scene file (read by the caller).
    void run(const std::string& file, const JsonValue& root);

    void problem(const Where& at, std::string message);

private:
    struct Record {
        Component* component;
        const FieldInfo* field;
        const JsonValue* value;
        // Also where the value stands, for a problem: tens of thousands of records keep no chain.
        const FileScope* scope;
    };
    /// Which record holds a component's field, among the records of the prefab instance whose overrides are being
    /// applied: only an override can name a field that already has a value, and only of its own instance's objects,
    /// so a component's first fields are recorded without a look-up. Open addressing over one array.
    class RecordIndex {
    public:
        /// Holds the records from `first` on, and nothing else.
        void cover(const std::vector<Record>& records, size_t first);
        /// The record index kept for (component, field), or `next`, which is then kept for it.
        size_t findOrAdd(const Component* c, const FieldInfo* f, size_t next);

    private:
        struct Slot {
            const Component* component = nullptr;  // nullptr: free
            const FieldInfo* field = nullptr;
            size_t record = 0;
        };
        void grow();
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };
    struct Origin {
        Component* component;
        const JsonValue* value;  // the component's entry
        const FileScope* scope;
    };
    struct Document {
        std::string file;
        bool ok = false;
        JsonDocument parsed;
    };

    // Pass 1 (scene_build.cpp).
    Object* buildEntry(const JsonValue& v, const Where& at, Object* parent, const FileScope& scope);
    Object* buildInstance(const JsonValue& v, const Where& at, Object* parent, const FileScope& scope);
    void applyObjectKeys(Object& o, const Keyed& keys, const Where& at);
    void applyTransform(Object& o, const JsonValue& v, const Where& at);
    void buildComponent(Object& o, const JsonValue& v, const Where& at, const FileScope& scope);
    void applyOverride(Object& root, const JsonValue& v, const Where& at, const FileScope& scope);
    /// Records a field's value; `overriding`: it replaces the value the field already has in the covered instance.
    void record(Component& c, const TypeInfo& type, std::string_view key, const JsonValue& v, const Where& at,
                const FileScope& scope, bool overriding);
    const Document* prefabDocument(const std::string& file, const Where& at);
    void buildChildren(const JsonValue* children, const Where& at, Object& parent, const FileScope& scope);
    /// Sorts an entry's members into `keys`, reporting keys outside `allowed` and keys given twice; true when there
    /// were none.
    bool sortKeys(const JsonValue& v, const Where& at, std::initializer_list<Key> allowed, Keyed& keys);
    /// Reports `key` of the object at `at` as given a second time.
    void givenTwice(const Where& at, std::string_view key);
    /// Reports the i-th member of an object when its key came earlier too; true then.
    bool repeatedKey(const JsonValue& v, size_t i, const Where& at);

    // Pass 2 (field_write.cpp).
    void writeRecords();
    void writeValue(const FieldType& type, void* member, const JsonValue& v, const Where& at, const FileScope& scope);
    void writeBinding(void* member, const JsonValue& v, const Where& at, const FileScope& scope);
    /// Reads a binding's "arg" by the operation's argument kind into `out`; false after a problem.
    bool readArgument(const OperationInfo& op, const std::string& typeName, const JsonValue* arg,
                      const Where& bindingAt, const FileScope& scope, Binding& out);
    /// The object a path names ("/A/B" from the scene root, "./B" from the scope's root); nullptr after a problem.
    Object* resolveObject(const JsonValue& v, const Where& at, const FileScope& scope);
    void checkContracts();

    Scene& scene_;
    std::vector<ContentProblem>& problems_;
    std::deque<FileScope> scopes_;  // deque: records keep pointers to scopes, places to their file names
    std::vector<Record> records_;
    RecordIndex recordIndex_;
    std::vector<Origin> origins_;
    std::map<std::string, std::unique_ptr<Document>> documents_;  // the scene file and every prefab read
    std::vector<std::string> prefabStack_;                        // prefabs being expanded, outermost first
    std::set<const Component*> unsound_;                          // components whose fields had problems
    size_t entries_ = 0;                                          // object entries visited so far
    int depth_ = 0;                                               // levels of objects above the one being built
};

}  // namespace engine::sceneload
