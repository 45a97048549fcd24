// Behaviour components: the lifecycle hooks the frame loop calls, timed routines and named delayed calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class SceneCheck;
class Collider;
struct Collision;
struct TypeInfo;
template <class T>
class TypeBuilder;

class Component {
public:
    using HandleRoot = Component;

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The reflection table of the concrete type.
    virtual const TypeInfo& type() const = 0;
    std::string_view typeName() const;

    Object& object() const { return *object_; }
    HandleTable::Id handleId() const { return handle_; }

    bool enabled() const { return enabled_; }
    /// Enables or disables the per-frame hooks; a disabled component keeps its routines running.
    void setEnabled(bool e);
    /// Enabled, and its object active in hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, in the order the frame loop calls them.
    virtual void awake() {}        ///< once, when its object is first active in hierarchy
    virtual void onEnable() {}     ///< every time it becomes enabled and active
    virtual void start() {}        ///< once, before its first per-frame step
    virtual void fixedUpdate() {}  ///< every fixed step of 0.02 scaled seconds
    virtual void update() {}       ///< every frame
    virtual void lateUpdate() {}   ///< after every frame's updates
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Checks the scene contract this component relies on (required children, references); the loader calls it
    /// after every reference of the file is resolved. Report each problem through `check`.
    virtual void validate(SceneCheck& check) const { (void)check; }

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    /// Ends every routine of this component (and of no other).
    void stopAllRoutines();

    /// Calls the named operation (from the type's table) after a delay in scaled seconds.
    void invoke(std::string_view operation, float delay);
    /// Calls the named operation after a delay, then every interval, until cancelled.
    void invokeRepeating(std::string_view operation, float delay, float interval);
    /// Cancels the pending calls of one operation of this component.
    void cancelInvoke(std::string_view operation);
    /// Cancels every pending call of this component.
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    /// Reports a missing designer reference of this component (logged once per place) and returns false,
    /// so callers write `if (!field) return missing("field");`.
    bool missing(std::string_view field) const;

    /// The dense number of the concrete type this component was made as (from its table, by Object::addComponent);
    /// 0 for one made some other way. See componentAs.
    uint32_t kindIndex() const { return kind_; }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    HandleTable::Id handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    uint64_t order_ = 0;  // creation sequence: scene order for one load
    uint32_t kind_ = 0;
};

/// `dynamic_cast<T*>(&c)`, remembered for each concrete component type: the answer (and the pointer adjustment)
/// depends only on the concrete type, and a look-up by type on a hot path should not walk the class hierarchy.
template <class T>
T* componentAs(Component& c) {
    const uint32_t kind = c.kindIndex();
    if (kind == 0) return dynamic_cast<T*>(&c);
    struct Answer {
        bool known = false, is = false;
        std::ptrdiff_t offset = 0;
    };
    static std::vector<Answer> answers;  // by kind
    if (kind >= answers.size()) answers.resize(kind + 1);
    Answer& a = answers[kind];
    if (!a.known) {
        T* t = dynamic_cast<T*>(&c);
        a = {true, t != nullptr, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c) : 0};
        return t;
    }
    return a.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + a.offset) : nullptr;
}
template <class T>
const T* componentAs(const Component& c) {
    return componentAs<T>(const_cast<Component&>(c));
}

/// Which of the stepping hooks a component type declares (itself or below Component): the scene steps only
/// those, so that a light or a mesh costs nothing a frame.
struct ComponentSteps {
    bool fixed = true, frame = true, late = true;
};

/// Whether a member function pointer type still belongs to Component, i.e. the hook was not overridden.
template <class MemberPointer>
constexpr bool declaredByComponent = std::is_same_v<MemberPointer, void (Component::*)()>;

/// Declares a component type's reflection table; put it in the class body, and define `describe` in the .cpp.
#define BUSLINE_COMPONENT(Type)                                               \
public:                                                                       \
    static const ::engine::TypeInfo& staticType();                            \
    const ::engine::TypeInfo& type() const override { return staticType(); }  \
    static void describe(::engine::TypeBuilder<Type>& t);                     \
    static ::engine::ComponentSteps declaredSteps() {                         \
        return {!::engine::declaredByComponent<decltype(&Type::fixedUpdate)>, \
                !::engine::declaredByComponent<decltype(&Type::update)>,      \
                !::engine::declaredByComponent<decltype(&Type::lateUpdate)>}; \
    }                                                                         \
                                                                              \
private:

}  // namespace engine
