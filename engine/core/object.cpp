// Objects: hierarchy, activation and components.
#include "engine/core/object.h"

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"

namespace engine {

// Keeps an object's place in the tree, its derived active state and its components in step with
// the scene. Changing the own flag or the parent goes through propagateActive, which updates the
// subtree and collects the affected components; a live scene then hears of those turned off before
// those turned on. The handle is acquired on construction and released on destruction, so weak
// references to the object empty by themselves.
Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {
    handle_ = HandleTable::acquire(this);
}

Object::~Object() { HandleTable::release(handle_); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<Component*> on, off;
    propagateActive(parent_ ? parent_->activeInHierarchy_ : true, on, off);
    if (!scene_.live()) return;
    scene_.deactivated(off);
    scene_.activated(on);
}

// Checked up the parent chain on demand, so queueing an ancestor needs no marks on its
// descendants.
bool Object::destroying() const { return destroyQueued_ || scene_.ending_ || (parent_ && parent_->destroying()); }

void Object::propagateActive(bool parentActive, std::vector<Component*>& on, std::vector<Component*>& off) {
    bool now = parentActive && activeSelf_;
    // Children derive their state from this one, so an unchanged object ends the walk: a child
    // switched off by its own flag shields its whole subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) (now ? on : off).push_back(c.get());
    for (Object* child : children_) child->propagateActive(now, on, off);
}

Object* Object::findChild(std::string_view n) const {
    for (Object* c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

Object* Object::find(std::string_view rel) const {
    const Object* cur = this;
    while (!rel.empty() && cur) {
        size_t slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // gives the object itself.
        if (!part.empty()) cur = cur->findChild(part);
        rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

void Object::detachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        scene_.structureChanged();
    } else {
        scene_.removeRoot(*this);
    }
}

void Object::setParent(Object* newParent, bool keepWorldPosition) {
    // Passing the current parent changes nothing, not even the sibling order.
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, while the old parent still applies.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    detachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        scene_.structureChanged();
    } else {
        scene_.addRoot(*this);
    }
    if (keepWorldPosition) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    std::vector<Component*> on, off;
    propagateActive(newParent ? newParent->activeInHierarchy_ : true, on, off);
    if (scene_.live()) {
        scene_.deactivated(off);
        scene_.activated(on);
    }
}

size_t Object::siblingIndex() const {
    if (!parent_) return scene_.rootIndex(*this);
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i] == this) return i;
    return 0;
}

std::string Object::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

Component& Object::addComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    ref.object_ = this;
    // The exact class must match: a table whose create makes a different class leaves the kind
    // unset.
    if (type.cppType && typeid(ref) == *type.cppType) ref.kind_ = type.kind;  // componentAs may remember its casts
    ref.handle_ = HandleTable::acquire(&ref);
    components_.push_back(std::move(c));
    scene_.componentAdded(ref);
    // Comes after the component is stored and the scene told, so activation sees it in place.
    if (scene_.live() && activeInHierarchy_) scene_.activated({&ref});
    return ref;
}

Component* Object::getComponent(const TypeInfo& type) const {
    // Compares table addresses, so only a component whose own type() is this table matches.
    for (auto& c : components_)
        if (&c->type() == &type) return c.get();
    return nullptr;
}

}  // namespace engine
