// Scene objects: name, tag, own active flag, transform, ordered children and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;
template <class T>
T* componentAs(Component& c);

class Object {
public:
    using HandleRoot = Object;

    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; components of newly active objects are created and enabled at once.
    void setActive(bool active);
    /// Queued for destruction (itself or an ancestor) or its scene is ending: it is going away.
    bool destroying() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    /// Child by index, or nullptr when out of range.
    Object* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Object*>& children() const { return children_; }
    /// Direct child by name, or nullptr.
    Object* findChild(std::string_view name) const;
    /// Descendant by a relative path "a/b/c", or nullptr.
    Object* find(std::string_view relativePath) const;
    /// Moves this object under another parent (nullptr: to the scene's roots), at the end of its children.
    void setParent(Object* newParent, bool keepWorldPosition = true);
    /// Index among its parent's children (or among the scene roots).
    size_t siblingIndex() const;
    /// "/Root/Child/Grandchild".
    std::string path() const;

    Scene& scene() const { return scene_; }
    HandleTable::Id handleId() const { return handle_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component of a registered type; in a running scene an active object creates and enables it at once.
    Component& addComponent(const TypeInfo& type);
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(T::staticType()));
    }
    /// First component that is a T, or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(*c)) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant, depth first; inactive descendants only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Object* c : children_) c->getComponentsInChildren(out, includeInactive);
    }
    /// First component of a type, by its table (the script and the loader use this).
    Component* getComponent(const TypeInfo& type) const;

private:
    friend class Scene;
    friend class Component;
    void propagateActive(bool parentActive, std::vector<Component*>& turnedOn, std::vector<Component*>& turnedOff);
    void detachFromParent();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool dead_ = false;  // destroyed; freed at the end of the flush
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    HandleTable::Id handle_;
};

}  // namespace engine
