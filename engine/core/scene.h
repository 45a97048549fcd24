// A scene: the objects of one loaded scene file (or one built in code) and the per-phase dispatch to their
// components. Structural changes made inside callbacks (destroy) are queued and flushed at the frame's named points.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Index in the build list, -1 for a scene built in code.
    int buildIndex() const { return buildIndex_; }
    void setBuildIndex(int i) { buildIndex_ = i; }

    /// A new object at the end of the parent's children (or of the roots).
    Object& createObject(std::string name, Object* parent = nullptr);
    const std::vector<Object*>& roots() const { return roots_; }
    /// Object by path from the scene root: "/Canvas/Pause" (the leading slash is optional).
    Object* find(std::string_view path) const;
    /// Depth-first visit of every object, in scene order.
    template <class F>
    void forEachObject(F&& f) const {
        for (Object* r : roots_) visit(r, f);
    }
    /// First component of type T in scene order: an active one if any, else an inactive one.
    template <class T>
    T* findComponent() const {
        T* inactive = nullptr;
        T* found = nullptr;
        forEachObject([&](Object& o) {
            if (found) return;
            if (T* t = o.getComponent<T>()) {
                if (o.activeInHierarchy())
                    found = t;
                else if (!inactive)
                    inactive = t;
            }
        });
        return found ? found : inactive;
    }

    /// Destroys an object (and its children) or a component at the end of the frame.
    void destroy(Object& o);
    void destroy(Component& c);

    /// A live scene runs lifecycle callbacks; one still being built only records flags.
    bool live() const { return live_; }
    /// Goes live: creation and enable steps of every active component, in execution order, then scene order.
    void begin();
    /// Disables and destroys every component, then frees the objects.
    void end();
    /// end() has begun: callbacks that would reach other components of the scene should not.
    bool ending() const { return ending_; }

    // Phases, called by the frame loop.
    void runPendingStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void flushDestroys();

    // Used by Object and Component.
    void componentAdded(Component& c);
    void activated(const std::vector<Component*>& comps);
    void deactivated(const std::vector<Component*>& comps);
    void queueStart(Component& c);
    void addRoot(Object& o);
    void removeRoot(Object& o);
    size_t rootIndex(const Object& o) const;
    size_t objectCount() const { return objects_.size(); }

    /// Changes whenever an object or component is created, destroyed or moves in the hierarchy, and differs
    /// between any two scenes of the process: a list of objects or components collected by walking the scene
    /// stays in scene order for as long as this value holds.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();

private:
    template <class F>
    static void visit(Object* o, F& f) {
        f(*o);
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), f);
    }
    enum Step { FixedStep, FrameStep, LateStep, StepCount };
    template <class Hook>
    void dispatch(Step step, Hook hook);
    void mergeAdded();
    void destroyNow(Object& o);
    void destroyNow(Component& c);
    void collect(Object& o, std::vector<Component*>& out);
    void freeObject(Object& o);
    void markDead(Object& o);

    std::string name_;
    int buildIndex_ = -1;
    bool live_ = false;
    bool ending_ = false;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    // For each step, the components whose type has that hook, in execution order then creation order.
    std::vector<Component*> stepped_[StepCount];
    std::vector<Component*> added_;  // created since the last phase; merged at phase boundaries
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    uint64_t nextOrder_ = 0;
    uint64_t structureVersion_ = 0;

    friend class Object;
};

}  // namespace engine
