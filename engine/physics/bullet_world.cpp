// The physics world's records: colliders and bodies joining and leaving, and one step in order.
#include "engine/physics/internal/bullet_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine::physics_detail {

namespace {
/// The dynamics world: Bullet's own rule on kinds (still things never pair with each other), then the layers of a
/// body's solid colliders or of a solid without a body.
struct DynamicsFilter : btOverlapFilterCallback {
    static void layersOf(const btBroadphaseProxy* p, int& layers, int& mask) {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        layers = mask = 0;
        if (btRigidBody::upcast(o)) {
            for (const ColliderRec* m = static_cast<const BodyRec*>(o->getUserPointer())->members; m; m = m->nextMember)
                if (!m->trigger) layers |= m->layers, mask |= m->mask;
        } else {
            auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
            layers = r->layers, mask = r->mask;
        }
    }
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        bool kinds = (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
                     (b->m_collisionFilterGroup & a->m_collisionFilterMask);
        if (!kinds) return false;
        int la, ma, lb, mb;
        layersOf(a, la, ma);
        layersOf(b, lb, mb);
        return layersMeet(la, ma, lb, mb);
    }
};
}  // namespace

namespace {
// Bullet's contact pools are made and written through when the world is made: at 4096 entries each, that was a
// seventh of the time from the process start to the menu's first frame. A level holds a few dozen contacts;
// past the pools Bullet allocates each one on its own.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

World::World()
    : dynamicsFilter_(std::make_unique<DynamicsFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>(smallPools())),
      dynamicsDispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      dynamicsBroadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dynamicsDispatcher_.get(), dynamicsBroadphase_.get(),
                                                          solver_.get(), config_.get())),
      shapesDispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      shapesBroadphase_(std::make_unique<btDbvtBroadphase>()),
      shapes_(std::make_unique<btCollisionWorld>(shapesDispatcher_.get(), shapesBroadphase_.get(), config_.get())),
      placeholder_(std::make_unique<btSphereShape>(0.5f)) {
    dynamics_->getPairCache()->setOverlapFilterCallback(dynamicsFilter_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Bullet would refresh the bounds of every still object each step, and its broadphase would treat each as
    // moving; still solids sleep instead and are refreshed by hand when code moves them.
    dynamics_->setForceUpdateAllAabbs(false);
}

World::~World() {
    // Bullet's worlds still point at every object they hold: take them all out before anything is freed.
    for (auto& r : colliders_) {
        if (r->fixed) dynamics_->removeCollisionObject(r->fixed.get());
        r->collider->rec_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        b->rb->rec_ = nullptr;
    }
}

void World::add(Collider& c) {
    if (c.rec_) return;
    if (!c.serial_) c.serial_ = nextSerial_++;
    auto r = colliderPool_.make();
    r->collider = &c;
    r->serial = c.serial_;
    c.rec_ = r.get();
    colliders_.push_back(std::move(r));  // Bullet objects are made at the next step, where its pose is known
}

void World::remove(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    for (uint64_t key : std::vector<uint64_t>(r->pairs)) {
        PairState& p = pairs_.at(key);
        if (p.active != Kind::None) pending_.push_back(eventOf(p, Phase::Exit, key));
        dropPair(key);
    }
    detachFromBody(*r);
    grid_.erase(*r);
    if (r->fixed) dynamics_->removeCollisionObject(r->fixed.get());
    c.rec_ = nullptr;
    c.velocity_ = glm::vec3(0.0f);
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == r; });
    std::swap(*it, colliders_.back());
    colliders_.pop_back();
}

void World::add(Rigidbody& rb) {
    if (rb.rec_) return;
    Object& o = rb.object();
    if (bodyByObject_.count(&o)) {
        Log::error("physics: " + o.path() + " has a second Rigidbody; only the first one moves the object");
        return;
    }
    auto b = bodyPool_.make();
    b->rb = &rb;
    rb.rec_ = b.get();
    bodyByObject_[&o] = b.get();
    ++bodiesVersion_;
    bodies_.push_back(std::move(b));  // its colliders find it at the next step
}

void World::remove(Rigidbody& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    for (ColliderRec *m = b->members, *next; m; m = next) {  // they stay, on their own or with another body
        next = m->nextMember;
        m->nextMember = nullptr;
        m->body = nullptr;
        m->child = -1;
        m->built = false;
    }
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    bodyByObject_.erase(&rb.object());
    ++bodiesVersion_;
    rb.rec_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == b; });
    std::swap(*it, bodies_.back());
    bodies_.pop_back();
}

void World::step(float dt) {
    flushExits(false);
    syncIn(dt);
    if (dt > 0) simulate(dt);
    syncOut(dt);
    std::vector<Event> events;
    findContacts(events);
    std::sort(events.begin(), events.end(),
              [](const Event& x, const Event& y) { return x.phase != y.phase ? x.phase < y.phase : x.key < y.key; });
    deliver(events, false);
    flushExits(false);
}

void World::simulate(float dt) {
    // Without a dynamic body there is nothing to simulate: the kinematic ones are kept still for Bullet instead.
    if (dynamicInWorld_)
        dynamics_->stepSimulation(dt, 0);  // exactly one step of dt: the frame loop owns fixed stepping
}

void World::flushExits(bool dying) {
    if (flushing_) return;  // the running flush picks up what its callbacks queue
    flushing_ = true;
    while (!pending_.empty()) {
        std::vector<Event> batch = std::move(pending_);
        pending_.clear();
        deliver(batch, dying);
    }
    flushing_ = false;
}

size_t World::contactCount() const {
    return static_cast<size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const auto& kv) { return kv.second.active != Kind::None; }));
}

}  // namespace engine::physics_detail
