// Scene lifecycle and per-phase dispatch.
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
/// One clock for every scene, so that no two scenes (even one freed and one made at its address) share a version.
uint64_t g_structureClock = 0;

// Lower execution order goes first and the creation number breaks ties: a component with order 0
// created 7th runs after one with order -5 created 9th.
bool runsBefore(const Component* a, const Component* b, uint64_t oa, uint64_t ob) {
    int ea = a->type().executionOrder, eb = b->type().executionOrder;
    return ea != eb ? ea < eb : oa < ob;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) { structureChanged(); }

// The constructor calls this too, so even an empty scene holds a number that no other scene has.
void Scene::structureChanged() { structureVersion_ = ++g_structureClock; }

Scene::~Scene() { end(); }

Object& Scene::createObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(&o);
    else
        roots_.push_back(&o);
    // The parent's flag already stands for everything above it, so one look up the tree is enough.
    o.activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && o.activeSelf_;
    structureChanged();
    return o;
}

Object* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : roots_)
        if (r->name() == first) {
            if (slash == std::string_view::npos) return r;
            // The first root with a matching name decides: for "A/B" with two roots named A, the
            // second is not tried when the first has no B.
            return r->find(path.substr(slash + 1));
        }
    return nullptr;
}

void Scene::addRoot(Object& o) {
    roots_.push_back(&o);
    structureChanged();
}
void Scene::removeRoot(Object& o) {
    std::erase(roots_, &o);
    structureChanged();
}
size_t Scene::rootIndex(const Object& o) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i] == &o) return i;
    return 0;
}

void Scene::componentAdded(Component& c) {
    c.order_ = nextOrder_++;
    // Held back from the stepped lists, because an insertion there would shift entries under a
    // dispatch that is walking them.
    added_.push_back(&c);
    structureChanged();
}

void Scene::mergeAdded() {
    if (added_.empty()) return;
    for (Component* c : added_) {
        const ComponentSteps& has = c->type().steps;
        for (Step step : {FixedStep, FrameStep, LateStep}) {
            if (!(step == FixedStep ? has.fixed : step == FrameStep ? has.frame : has.late)) continue;
            std::vector<Component*>& list = stepped_[step];
            // Inserting at the upper bound keeps the list sorted without a full sort: into
            // execution orders 0, 0, 10, a newer component with order 0 goes in at index 2.
            auto pos = std::upper_bound(list.begin(), list.end(), c, [](const Component* a, const Component* b) {
                return runsBefore(a, b, a->order_, b->order_);
            });
            list.insert(pos, c);
        }
    }
    added_.clear();
}

void Scene::activated(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        // Each step can change what the next sees: re-check before every callback.
        if (c->destroyed_ || !c->object_->activeInHierarchy()) continue;
        // awake runs once, even on a disabled component; onEnable below runs at every activation
        // that finds the component enabled.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && c->object_->activeInHierarchy() && !c->destroyed_) {
            c->onEnable();
            queueStart(*c);
        }
    }
}

void Scene::deactivated(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (c->awoken_ && c->enabled_) c->onDisable();
        // Leaving the hierarchy ends the component's routines and its pending calls.
        Scheduler::stopAll(*c);
        // An empty operation name matches every pending call of the component.
        Scheduler::cancel(*c, {});
    }
}

void Scene::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::collect(Object& o, std::vector<Component*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components_) out.push_back(c.get());
    for (Object* child : o.children_) collect(*child, out);
}

void Scene::begin() {
    if (live_) return;
    // Set before the callbacks run, so they already see a live scene and a nested begin returns at
    // once.
    live_ = true;
    std::vector<Component*> comps;
    for (Object* r : std::vector<Object*>(roots_)) collect(*r, comps);
    std::stable_sort(comps.begin(), comps.end(),
                     [](const Component* a, const Component* b) { return runsBefore(a, b, a->order_, b->order_); });
    activated(comps);
    mergeAdded();
}

void Scene::runPendingStarts() {
    mergeAdded();
    // A start step may enable further components; they start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared even when the start is skipped below, so a later activation can queue the
        // component again.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a component re-enabled inside its own start is not queued a
        // second time.
        c->started_ = true;
        c->start();
    }
    startQueue_.clear();
    mergeAdded();
}

template <class Hook>
void Scene::dispatch(Step step, Hook hook) {
    mergeAdded();
    const std::vector<Component*>& list = stepped_[step];
    size_t n = list.size();  // components added during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Asked just before each hook, since an earlier hook in this pass may have disabled or
        // deactivated this component; one that has not started gets no steps yet.
        if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy()) hook(*c);
    }
}

void Scene::fixedUpdate() {
    dispatch(FixedStep, [](Component& c) { c.fixedUpdate(); });
}
void Scene::update() {
    dispatch(FrameStep, [](Component& c) { c.update(); });
}
void Scene::lateUpdate() {
    dispatch(LateStep, [](Component& c) { c.lateUpdate(); });
}

void Scene::destroy(Object& o) {
    if (o.destroyQueued_) return;
    // Keeps the object from being queued twice, and tells flushDestroys which owners and ancestors
    // are going too.
    o.destroyQueued_ = true;
    destroyObjects_.push_back(&o);
}

void Scene::destroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(&c);
}

void Scene::destroyNow(Component& c) {
    if (c.destroyed_) return;
    // onDisable answers an earlier onEnable, so a component that is disabled or inactive does not
    // get it here; one that never awoke gets no onDestroy either.
    if (c.awoken_ && c.enabled_ && c.object_->activeInHierarchy()) c.onDisable();
    Scheduler::stopAll(c);
    Scheduler::cancel(c, {});
    if (c.awoken_) c.onDestroy();
    c.destroyed_ = true;
    HandleTable::release(c.handle_);  // handles read empty from here on
}

void Scene::destroyNow(Object& o) {
    // Children are destroyed before the object's own components. The copy keeps the loop valid if
    // a callback changes the child list.
    for (Object* child : std::vector<Object*>(o.children_)) destroyNow(*child);
    for (auto& c : o.components_) destroyNow(*c);
    HandleTable::release(o.handle_);
}

void Scene::freeObject(Object& o) {
    o.detachFromParent();
    markDead(o);
}

// Flags the whole subtree because objects_ owns all objects in one flat list, so freeing a parent
// would not free its children.
void Scene::markDead(Object& o) {
    o.dead_ = true;
    for (Object* child : o.children_) markDead(*child);
}

void Scene::flushDestroys() {
    // Callbacks of a destroyed component may queue further destroys: loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        structureChanged();
        // Taking both queues leaves the members empty, so whatever the callbacks queue goes to the
        // next round and not into the vectors being walked.
        auto objs = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        // A component queued along with its object is met twice; destroyed_ makes the second visit
        // do nothing.
        for (Component* c : comps) destroyNow(*c);
        for (Object* o : objs) destroyNow(*o);
        // Free memory last, after every callback of this round has run.
        auto gone = [](const Component* c) { return c->destroyed_; };
        // These lists hold plain pointers, so destroyed components must leave them before their
        // memory goes.
        for (auto& list : stepped_) std::erase_if(list, gone);
        std::erase_if(added_, gone);
        std::erase_if(startQueue_, gone);
        for (Component* c : comps) {
            Object& owner = *c->object_;
            if (owner.destroyQueued_) continue;  // freed with its object below
            std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Object* o : objs) {
            bool ancestorQueued = false;
            // Only the topmost queued object is freed directly: with parent P and child C both
            // queued, C is skipped here and marked dead through P. The walk reads each parent, so
            // the erase waits until the loop is over.
            for (Object* p = o->parent_; p; p = p->parent_) ancestorQueued |= p->destroyQueued_;
            if (!ancestorQueued) freeObject(*o);
        }
        std::erase_if(objects_, [](const std::unique_ptr<Object>& p) { return p->dead_; });
    }
}

void Scene::end() {
    // The destructor calls end again after an explicit call; this makes the second one do nothing.
    if (ending_) return;
    ending_ = true;
    // A scene that never went live skips the callbacks and goes straight to freeing.
    if (live_) {
        // Every component is disabled and destroyed before any memory goes, so callbacks may still look around.
        flushDestroys();
        // Walks a copy because a callback may add or remove roots.
        for (Object* r : std::vector<Object*>(roots_)) destroyNow(*r);
    }
    live_ = false;
    structureChanged();
    // The pointer lists are emptied before objects_, which owns what they point to.
    for (auto& list : stepped_) list.clear();
    added_.clear();
    startQueue_.clear();
    roots_.clear();
    objects_.clear();
}

}  // namespace engine
