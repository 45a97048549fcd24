// Type registry and reflected field access.
#include "engine/core/reflection.h"

#include "engine/core/log.h"

namespace engine {

// Gives the rest of the engine type tables by name and moves values in and out of members known
// only by kind. A FieldInfo finds the member through its address function, then its kind decides
// the cast, so kind and real member type must agree. Field look-ups go through a lazily built
// index, operations through a linear scan. Types are added to one process-wide registry, which
// owns their tables.
std::string_view fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "text";
        case FieldKind::Vec3:
            return "vector [x, y, z]";
        case FieldKind::Color:
            return "colour [r, g, b, a]";
        case FieldKind::Object:
            return "object path";
        case FieldKind::Component:
            return "component (object path)";
        case FieldKind::Asset:
            return "asset path";
        case FieldKind::Struct:
            return "object of fields";
        case FieldKind::Binding:
            return "binding {\"target\", \"component\", \"call\", \"arg\"}";
        case FieldKind::List:
            return "list";
    }
    // Reached only by a value outside the enum; with no default case above, compilers can warn
    // when a new kind lacks a name.
    return "?";
}

std::string_view argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "text";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
    }
    return "?";
}

Value FieldInfo::get(const void* owner) const {
    // The address function takes a mutable owner; the cast is harmless here because get only
    // reads.
    void* m = address(const_cast<void*>(owner));
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(m);
        case FieldKind::Int:
            return *static_cast<int*>(m);
        case FieldKind::Float:
            return *static_cast<float*>(m);
        case FieldKind::String:
            return *static_cast<std::string*>(m);
        case FieldKind::Vec3:
            return *static_cast<glm::vec3*>(m);
        case FieldKind::Color: {
            auto c = *static_cast<glm::vec4*>(m);
            // Alpha is dropped: (1, 0, 0, 0.5) reads as (1, 0, 0).
            return glm::vec3(c);
        }
        case FieldKind::Object:
            return *static_cast<ObjectRef*>(m);
        case FieldKind::Component: {
            ComponentRef r;
            // Every typed handle derives from HandleBase and adds no data, so the id can be read
            // without knowing the component type.
            r.id = static_cast<HandleBase*>(m)->id;
            return r;
        }
        case FieldKind::Asset:
            return type.assetName(m);
        case FieldKind::Struct:
        case FieldKind::Binding:
            return std::monostate{};
        case FieldKind::List:
            return static_cast<int>(type.listSize(m));
    }
    return std::monostate{};
}

bool FieldInfo::set(void* owner, const Value& v) const {
    void* m = address(owner);
    switch (type.kind) {
        case FieldKind::Bool:
            // The comma operator stores first and then returns true, so writing false still counts
            // as success.
            if (auto* b = std::get_if<bool>(&v)) return *static_cast<bool*>(m) = *b, true;
            return false;
        case FieldKind::Int:
            if (auto* i = std::get_if<int>(&v)) return *static_cast<int*>(m) = *i, true;
            return false;
        case FieldKind::Float:
            if (auto* f = std::get_if<float>(&v)) return *static_cast<float*>(m) = *f, true;
            // Whole numbers are accepted for float fields, 3 becoming 3.0; an int field refuses a
            // float.
            if (auto* i = std::get_if<int>(&v)) return *static_cast<float*>(m) = static_cast<float>(*i), true;
            return false;
        case FieldKind::String:
            if (auto* s = std::get_if<std::string>(&v)) return *static_cast<std::string*>(m) = *s, true;
            return false;
        case FieldKind::Vec3:
            if (auto* p = std::get_if<glm::vec3>(&v)) return *static_cast<glm::vec3*>(m) = *p, true;
            return false;
        case FieldKind::Object:
            if (auto* o = std::get_if<ObjectRef>(&v)) return *static_cast<ObjectRef*>(m) = *o, true;
            return false;
        case FieldKind::Component:
            if (auto* c = std::get_if<ComponentRef>(&v)) {
                // Only a live component is checked for its type. An empty reference passes and so
                // clears the field.
                if (c->get() && !type.acceptsComponent(*c->get())) return false;
                static_cast<HandleBase*>(m)->id = c->id;
                return true;
            }
            return false;
        // Colours, assets, structs, bindings and lists cannot be written through a Value.
        default:
            return false;
    }
}

const FieldInfo* FieldIndex::find(const std::vector<FieldInfo>& fields, std::string_view name) const {
    // Growth changes the count and reallocation or copying changes the data pointer; either makes
    // the stored pointers and name views outdated. A field renamed in place would go unnoticed.
    if (indexedData_ != fields.data() || indexedCount_ != fields.size()) {
        byName_.clear();
        for (const FieldInfo& f : fields) byName_.emplace(f.name, &f);  // emplace keeps the first of a name
        indexedData_ = fields.data();
        indexedCount_ = fields.size();
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const OperationInfo* TypeInfo::findOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view n, bool withArgument) const {
    for (auto& o : operations)
        if (o.name == n && (o.arg != ArgKind::None) == withArgument) return &o;
    // The result may have the other arity: if only Load(delay) exists, asking for Load without
    // argument still returns it. Callers that care must check arg.
    return findOperation(n);
}

TypeRegistry& TypeRegistry::instance() {
    // Made on first use, because types register during static initialisation, whose order across
    // source files is not fixed.
    static TypeRegistry r;
    return r;
}

uint32_t nextComponentKind() {
    static uint32_t last = 0;
    // Incremented before returning, so the first kind is 1 and 0 stays free for tables without
    // one.
    return ++last;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> t) {
    // Every table lives as long as the process: a type's staticType() keeps pointing at its own.
    const TypeInfo* info = t.get();
    owned_.push_back(std::move(t));
    // The key is a view of the table's own name. The table sits on the heap and stays put when
    // owned_ grows, so the view remains valid.
    auto [it, fresh] = types_.emplace(info->name, info);
    if (!fresh)
        Log::error("component type \"" + info->name +
                   "\" is registered twice; scene files get the first one registered");
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

namespace detail {
void reportBadArgument(const Component& c, std::string_view op, std::string_view expected, const Value& got) {
    // Logged on every bad call, not once per place, and starts with the object path, as in
    // "/Root/Door Door.Open: expected int as argument".
    Log::error(c.object().path() + " " + std::string(c.typeName()) + "." + std::string(op) + ": expected " +
               std::string(expected) + " as argument, got " + toText(got) + "; the call does nothing");
}
}  // namespace detail

}  // namespace engine
