// Reflection: one table per component type with its designer fields and named operations.
// Scene loading, event bindings, delayed calls, the script's `call` and `expect value` all read these tables.
//
//   void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
//       t.field("source1", &SoundManager::source1, "music channel");
//       t.op("CheckPostSound", &SoundManager::CheckPostSound);
//   }
//   BUSLINE_REGISTER(SoundManager)
#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace engine {

/// Kinds of designer fields. Every field of a scene file is one of these (or a list of one).
enum class FieldKind { Bool, Int, Float, String, Vec3, Color, Object, Component, Asset, Struct, Binding, List };

/// Kinds of operation arguments (what a binding or a `call` passes).
enum class ArgKind { None, Bool, Int, Float, String, Object, Component };

std::string_view fieldKindName(FieldKind k);
std::string_view argKindName(ArgKind k);

struct StructInfo;

/// How to read and write one kind of member, without knowing its owner.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    /// Component references: accepts a component of the right type.
    std::function<bool(const Component&)> acceptsComponent;
    std::function<std::string()> componentTypeName;  // for messages; asked lazily so types may refer to each other
    /// Assets: the asset type name ("AudioClip") and a setter from a loaded asset.
    std::string assetType;
    std::function<void(void* member, std::shared_ptr<const void> asset)> setAsset;
    std::function<std::string(const void* member)> assetName;
    /// Structs (a row of a table): its field list.
    const StructInfo* structInfo = nullptr;
    /// Lists: the element type and how to size and index the vector.
    std::shared_ptr<FieldType> element;
    std::function<size_t(const void* member)> listSize;
    std::function<void(void* member, size_t n)> listResize;
    std::function<void*(void* member, size_t i)> listAt;
};

inline FieldType fieldOfKind(FieldKind k) {
    FieldType f;
    f.kind = k;
    return f;
}

struct FieldInfo {
    std::string name;
    std::string doc;
    std::string unit;
    FieldType type;
    std::function<void*(void* owner)> address;  ///< the member inside its owner (component or struct)
    /// The field's value for checks; lists read as their size, assets as their name, structs as empty.
    Value get(const void* owner) const;
    /// Writes a scalar or reference value; returns false when the kinds do not match.
    bool set(void* owner, const Value& v) const;
};

/// Fields by name, for a table read once per field of every object of a scene file: made on the first look-up
/// and again whenever the table has gained fields since. Of two fields of one name the first is found.
class FieldIndex {
public:
    const FieldInfo* find(const std::vector<FieldInfo>& fields, std::string_view name) const;

private:
    mutable std::unordered_map<std::string_view, const FieldInfo*> byName_;
    mutable const FieldInfo* indexedData_ = nullptr;
    mutable size_t indexedCount_ = 0;
};

/// A plain struct with designer fields, used as an element of a table (a level row).
struct StructInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view n) const { return index_.find(fields, n); }

private:
    FieldIndex index_;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<std::string()> argTypeName;  ///< component type of a Component argument, for messages
    std::function<bool(const Component&)> acceptsComponent;
    /// Calls the operation; a wrong or empty argument is reported and the call does nothing.
    std::function<void(Component&, const Value&)> invoke;
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;  ///< lower runs earlier in the creation steps of one scene load
    ComponentSteps steps;    ///< the per-step hooks the type has
    std::function<std::unique_ptr<Component>()> create;
    /// The class `create` makes and its dense number (from 1), for componentAs; null and 0 in a hand-made table.
    const std::type_info* cppType = nullptr;
    uint32_t kind = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* findField(std::string_view n) const { return fieldIndex_.find(fields, n); }
    const OperationInfo* findOperation(std::string_view n) const;
    /// An operation of that name that takes an argument (or none), for names given to two operations
    /// (`Load()` and `Load(delay)`); falls back to the first of that name.
    const OperationInfo* findOperation(std::string_view n, bool withArgument) const;

private:
    FieldIndex fieldIndex_;
};

/// Every registered component type by name.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(std::unique_ptr<TypeInfo> t);
    const TypeInfo* find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> owned_;
    std::unordered_map<std::string_view, const TypeInfo*> types_;  // keys are the owned tables' names
};

// ---- member type -> field type ----------------------------------------------------------------------------

template <class M, class = void>
struct FieldTypeOf;  // unsupported member type: add a specialisation or use a supported one

template <>
struct FieldTypeOf<bool> {
    static FieldType make() { return fieldOfKind(FieldKind::Bool); }
};
template <>
struct FieldTypeOf<int> {
    static FieldType make() { return fieldOfKind(FieldKind::Int); }
};
template <>
struct FieldTypeOf<float> {
    static FieldType make() { return fieldOfKind(FieldKind::Float); }
};
template <>
struct FieldTypeOf<std::string> {
    static FieldType make() { return fieldOfKind(FieldKind::String); }
};
template <>
struct FieldTypeOf<glm::vec3> {
    static FieldType make() { return fieldOfKind(FieldKind::Vec3); }
};
template <>
struct FieldTypeOf<glm::vec4> {
    static FieldType make() { return fieldOfKind(FieldKind::Color); }
};
template <>
struct FieldTypeOf<ObjectRef> {
    static FieldType make() { return fieldOfKind(FieldKind::Object); }
};
template <class T>
struct FieldTypeOf<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldType make() {
        FieldType f = fieldOfKind(FieldKind::Component);
        f.acceptsComponent = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        f.componentTypeName = [] { return std::string(T::staticType().name); };
        return f;
    }
};
/// Assets are shared and immutable; the asset type says which loader reads the file.
template <>
struct FieldTypeOf<Binding> {
    static FieldType make() { return fieldOfKind(FieldKind::Binding); }
};
template <class A>
struct FieldTypeOf<std::shared_ptr<const A>, std::void_t<decltype(A::assetTypeName)>> {
    static FieldType make() {
        FieldType f = fieldOfKind(FieldKind::Asset);
        f.assetType = A::assetTypeName;
        f.setAsset = [](void* m, std::shared_ptr<const void> a) {
            *static_cast<std::shared_ptr<const A>*>(m) = std::static_pointer_cast<const A>(a);
        };
        f.assetName = [](const void* m) {
            auto& p = *static_cast<const std::shared_ptr<const A>*>(m);
            return p ? p->name : std::string();
        };
        return f;
    }
};
template <class S>
struct FieldTypeOf<S, std::void_t<decltype(S::structInfo())>> {
    static FieldType make() {
        FieldType f = fieldOfKind(FieldKind::Struct);
        f.structInfo = &S::structInfo();
        return f;
    }
};
template <class E>
struct FieldTypeOf<std::vector<E>> {
    static FieldType make() {
        FieldType f = fieldOfKind(FieldKind::List);
        f.element = std::make_shared<FieldType>(FieldTypeOf<E>::make());
        f.listSize = [](const void* m) { return static_cast<const std::vector<E>*>(m)->size(); };
        f.listResize = [](void* m, size_t n) { static_cast<std::vector<E>*>(m)->resize(n); };
        f.listAt = [](void* m, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(m))[i]; };
        return f;
    }
};

// ---- operation arguments ----------------------------------------------------------------------------------

namespace detail {
void reportBadArgument(const Component& c, std::string_view op, std::string_view expected, const Value& got);

template <class A>
struct ArgOf;
template <>
struct ArgOf<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const Value& v, bool& out) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
        return false;
    }
};
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static bool from(const Value& v, int& out) {
        if (auto* i = std::get_if<int>(&v)) return out = *i, true;
        return false;
    }
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static bool from(const Value& v, float& out) {
        if (auto* f = std::get_if<float>(&v)) return out = *f, true;
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
        return false;
    }
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static bool from(const Value& v, std::string& out) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
        return false;
    }
};
template <>
struct ArgOf<Object*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static bool from(const Value& v, Object*& out) {
        if (auto* o = std::get_if<ObjectRef>(&v)) return (out = o->get()) != nullptr;
        if (auto* c = std::get_if<ComponentRef>(&v)) return c->get() && (out = &c->get()->object());
        return false;
    }
};
template <class T>
struct ArgOf<T*> {
    static constexpr ArgKind kind = ArgKind::Component;
    static bool from(const Value& v, T*& out) {
        Component* c = nullptr;
        if (auto* r = std::get_if<ComponentRef>(&v)) c = r->get();
        if (auto* o = std::get_if<ObjectRef>(&v); o && o->get())
            out = o->get()->template getComponent<T>();
        else
            out = dynamic_cast<T*>(c);
        return out != nullptr;
    }
};
template <class A>
using Plain = std::remove_cv_t<std::remove_reference_t<A>>;
}  // namespace detail

/// Fills a type's table; `describe` functions receive one.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A designer field, in declaration order; doc is one line, unit where one exists ("s", "m/s").
    template <class M>
    TypeBuilder& field(std::string name, M T::*member, std::string doc = {}, std::string unit = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.doc = std::move(doc);
        f.unit = std::move(unit);
        f.type = FieldTypeOf<M>::make();
        f.address = [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A named operation without argument or with one argument (bool, int, float, text, object, component).
    template <class C, class R>
    TypeBuilder& op(std::string name, R (C::*fn)()) {
        OperationInfo o;
        o.name = std::move(name);
        o.invoke = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        info_.operations.push_back(std::move(o));
        return *this;
    }
    template <class C, class R, class A>
    TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        using P = detail::Plain<A>;
        OperationInfo o;
        o.name = name;
        o.arg = detail::ArgOf<P>::kind;
        if constexpr (std::is_pointer_v<P> && !std::is_same_v<P, Object*>) {
            using Target = std::remove_pointer_t<P>;
            o.acceptsComponent = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
            o.argTypeName = [] { return std::string(Target::staticType().name); };
        }
        o.invoke = [fn, name](Component& c, const Value& v) {
            P arg{};
            if (!detail::ArgOf<P>::from(v, arg)) {
                detail::reportBadArgument(c, name, argKindName(detail::ArgOf<P>::kind), v);
                return;
            }
            (static_cast<T&>(c).*fn)(arg);
        };
        info_.operations.push_back(std::move(o));
        return *this;
    }

    /// Creation steps of one scene load run in this order (lower first), then in scene order.
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    TypeInfo& info_;
};

/// Fills a struct's field table.
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(StructInfo& info) : info_(info) {}
    template <class M>
    StructBuilder& field(std::string name, M S::*member, std::string doc = {}, std::string unit = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.doc = std::move(doc);
        f.unit = std::move(unit);
        f.type = FieldTypeOf<M>::make();
        f.address = [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    StructInfo& info_;
};

/// 1, 2, 3, ...: one number for each component table made.
uint32_t nextComponentKind();

template <class T>
std::unique_ptr<TypeInfo> makeTypeInfo(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->cppType = &typeid(T);
    info->kind = nextComponentKind();
    info->steps = T::declaredSteps();
    TypeBuilder<T> b(*info);
    T::describe(b);
    return info;
}

}  // namespace engine

/// Defines `staticType()` of a component declared with BUSLINE_COMPONENT and registers it by its class name.
#define BUSLINE_REGISTER(Type)                                                                 \
    const ::engine::TypeInfo& Type::staticType() {                                             \
        static const ::engine::TypeInfo* info = [] {                                           \
            auto t = ::engine::makeTypeInfo<Type>(#Type);                                      \
            const ::engine::TypeInfo* p = t.get();                                             \
            ::engine::TypeRegistry::instance().add(std::move(t));                              \
            return p;                                                                          \
        }();                                                                                   \
        return *info;                                                                          \
    }                                                                                          \
    namespace {                                                                                \
    [[maybe_unused]] const ::engine::TypeInfo& busline_registered_##Type = Type::staticType(); \
    }

/// Declares a designer struct's field table (a row of a table); define `describe` in the .cpp.
#define BUSLINE_STRUCT(Type)                         \
    static const ::engine::StructInfo& structInfo(); \
    static void describe(::engine::StructBuilder<Type>& s);

#define BUSLINE_REGISTER_STRUCT(Type)                 \
    const ::engine::StructInfo& Type::structInfo() {  \
        static const ::engine::StructInfo info = [] { \
            ::engine::StructInfo s;                   \
            s.name = #Type;                           \
            ::engine::StructBuilder<Type> b(s);       \
            Type::describe(b);                        \
            return s;                                 \
        }();                                          \
        return info;                                  \
    }
