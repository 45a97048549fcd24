// Transforms and designer fields into Bullet before a step; dynamic bodies back into their transforms after it.
// A collider or body counts as moved when its object's world matrix differs from the one physics last saw.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

namespace {
bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

glm::vec3 scaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

btTransform poseOf(const Object& o, const glm::mat4& m, const glm::vec3& localPoint) {
    return btTransform(toBt(glm::normalize(o.transform().rotation())), toBt(glm::vec3(m * glm::vec4(localPoint, 1.0f))));
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(s.halfExtents));
            float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(0.04f, 0.25f * thinnest));  // a margin wider than a thin box would round it away
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule:
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.height);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.height);
            return std::make_unique<btCapsuleShape>(s.radius, s.height);
    }
    return std::make_unique<btSphereShape>(s.radius);
}

int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

BodyRec* World::ownerOf(const Object& o) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (auto it = bodyByObject_.find(p); it != bodyByObject_.end()) return it->second;
    return nullptr;
}

void World::placeQuery(ColliderRec& r) {
    r.query->setWorldTransform(r.pose);
    shapes_->updateSingleAabb(r.query.get());
}

void World::syncIn() {
    // 1. Body kinds and masses: a change rebuilds the body below.
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        float mass = rb.mass;
        if (!(std::isfinite(mass) && mass > 0)) {
            if (!rb.reported_)
                sceneError("Rigidbody", "mass", rb.object().path(),
                           "must be more than 0 kg, found " + formatFloat(rb.mass) + "; 1 kg is used");
            rb.reported_ = true;
            mass = 1.0f;
        }
        if (!b.body || rb.isKinematic != b.kinematic || mass != b.mass) b.rebuild = true;
        b.kinematic = rb.isKinematic;
        b.mass = mass;
    }

    // 2. Colliders: pose, shape, trigger flag and owning body; those without a body are placed right away.
    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        Collider& c = *r.collider;
        Object& o = c.object();
        glm::mat4 m = o.transform().localToWorld();
        bool moved = !r.built || m != r.matrix || c.center != r.center;
        if (moved) {
            if (!finite(m) || !std::isfinite(c.center.x + c.center.y + c.center.z)) {
                c.reportOnce("transform", "the collider's position is not a finite number; it stays where it was");
                continue;
            }
            r.matrix = m;
            r.center = c.center;
            r.scale = scaleOf(m);
            r.pose = poseOf(o, m, c.center);
            r.dirty = true;
        }
        BodyRec* owner = ownerOf(o);
        ColliderShape shape = c.worldShape(r.scale);
        if (!r.built || owner != r.body || shape != r.shape || c.isTrigger != r.trigger) {
            buildCollider(r, owner, shape, c.isTrigger);
        } else if (moved && !r.body) {
            placeQuery(r);
            if (r.fixed) {
                r.fixed->setWorldTransform(r.pose);
                dynamics_->updateSingleAabb(r.fixed.get());
            }
        }
    }

    // 3. Bodies: rebuilt, moved by code, or following their members; then what game code asked of them.
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Object& o = b.rb->object();
        glm::mat4 m = o.transform().localToWorld();
        if (!finite(m)) {
            if (!b.rb->reported_)
                sceneError("Rigidbody", "transform", o.path(), "the position is not a finite number; the body stays where it was");
            b.rb->reported_ = true;
            continue;
        }
        btTransform pose(toBt(glm::normalize(o.transform().rotation())), toBt(glm::vec3(m[3])));
        if (b.rebuild) {
            buildBody(b, pose);
        } else if (m != b.matrix) {
            if (b.kinematic)
                b.body->setWorldTransform(pose);  // Bullet turns the move into the body's velocity
            else
                b.body->setCenterOfMassTransform(pose);  // code moved a dynamic body: it jumps, keeping its velocity
        }
        b.matrix = m;
        followMembers(b, pose);
        applyControls(b);
    }

    // 4. Colliders of bodies sit where their objects are now.
    for (auto& r : colliders_)
        if (r->body && r->dirty && r->built) placeQuery(*r);
}

void World::followMembers(BodyRec& b, const btTransform& pose) {
    // Children of a body may move on their own (a door, a ramp): the compound follows them.
    bool changed = false;
    btTransform inverse = pose.inverse();
    for (ColliderRec* m : b.members) {
        btTransform local = inverse * m->pose;
        if (local == m->local) continue;
        m->local = local;
        if (m->child < 0) continue;
        b.compound->updateChildTransform(m->child, local, false);
        changed = true;
    }
    if (changed) b.compound->recalculateLocalAabb();
}

void World::applyControls(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.useGravity != b.gravity || rb.constraints != b.constraints) applyMotion(b);
    if (rb.velocitySet_) {
        if (!b.kinematic) body.setLinearVelocity(toBt(rb.velocity_) * body.getLinearFactor());
        rb.velocity_ = toGlm(body.getLinearVelocity());
        rb.velocitySet_ = false;
    }
    if (rb.angularVelocitySet_) {
        if (!b.kinematic) body.setAngularVelocity(toBt(rb.angularVelocity_) * body.getAngularFactor());
        rb.angularVelocity_ = toGlm(body.getAngularVelocity());
        rb.angularVelocitySet_ = false;
    }
    if (rb.force_ != glm::vec3(0.0f)) {
        if (!b.kinematic) body.applyCentralForce(toBt(rb.force_));
        rb.force_ = glm::vec3(0.0f);
    }
}

void World::applyMotion(BodyRec& b) {
    btRigidBody& body = *b.body;
    b.gravity = b.rb->useGravity;
    b.constraints = b.rb->constraints;
    body.setGravity(b.gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
    const RigidbodyConstraints& k = b.constraints;
    btVector3 linear(k.freezePositionX ? 0 : 1, k.freezePositionY ? 0 : 1, k.freezePositionZ ? 0 : 1);
    btVector3 angular(k.freezeRotationX ? 0 : 1, k.freezeRotationY ? 0 : 1, k.freezeRotationZ ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

void World::buildCollider(ColliderRec& r, BodyRec* owner, const ColliderShape& shape, bool trigger) {
    detachFromBody(r);  // before the old shape can go: the body's compound points at it
    if (r.fixed) {
        dynamics_->removeCollisionObject(r.fixed.get());
        r.fixed.reset();
    }
    if (!r.btShape || shape != r.shape) {
        if (r.query) shapes_->removeCollisionObject(r.query.get());
        r.btShape = makeShape(shape);
        if (!r.query) {
            r.query = std::make_unique<btCollisionObject>();
            r.query->setUserPointer(&r);
        }
        r.query->setCollisionShape(r.btShape.get());
        r.query->setWorldTransform(r.pose);
        shapes_->addCollisionObject(r.query.get());
    } else {
        placeQuery(r);
    }
    r.shape = shape;
    r.trigger = trigger;
    r.body = owner;
    r.built = true;
    r.dirty = true;
    if (owner) {
        auto at = std::upper_bound(owner->members.begin(), owner->members.end(), &r, [](const ColliderRec* x, const ColliderRec* y) {
            return x->serial < y->serial;
        });
        owner->members.insert(at, &r);
        owner->rebuild = true;
    } else if (!trigger) {
        // A solid without a body: still, or moved by code; dynamic bodies bump into it.
        r.fixed = std::make_unique<btCollisionObject>();
        r.fixed->setCollisionShape(r.btShape.get());
        r.fixed->setWorldTransform(r.pose);
        r.fixed->setCollisionFlags(r.fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        r.fixed->setUserPointer(&r);
        dynamics_->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        r.fixed->setActivationState(ISLAND_SLEEPING);  // see the World constructor
    }
}

void World::detachFromBody(ColliderRec& r) {
    BodyRec* b = r.body;
    if (!b) return;
    std::erase(b->members, &r);
    if (r.child >= 0 && b->compound) b->compound->removeChildShape(r.btShape.get());
    for (ColliderRec* m : b->members) m->child = -1;  // indices shift; the rebuild numbers them anew
    r.child = -1;
    r.body = nullptr;
    b->rebuild = true;
}

void World::buildBody(BodyRec& b, const btTransform& pose) {
    bool existed = b.body != nullptr;
    bool wasKinematic = existed && b.body->isKinematicObject();
    if (b.inWorld) {
        dynamics_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.members.size()));
    btTransform inverse = pose.inverse();
    int solids = 0;
    for (ColliderRec* m : b.members) {
        m->local = inverse * m->pose;
        m->child = -1;
        if (m->trigger) continue;
        compound->addChildShape(m->local, m->btShape.get());
        m->child = solids++;
    }
    btCollisionShape* shape = solids ? static_cast<btCollisionShape*>(compound.get()) : placeholder_.get();
    float mass = b.kinematic ? 0.0f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);  // the old compound goes only now that the body holds the new one
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();
    body.setCenterOfMassTransform(pose);
    if (b.kinematic || (existed && wasKinematic != b.kinematic)) {  // a switch of kind starts from rest
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // A body without solid colliders is simulated but touches nothing in the dynamics world.
    int group = 0, mask = 0;
    if (solids && b.kinematic) {
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    } else if (solids) {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    }
    dynamics_->addRigidBody(&body, group, mask);
    body.forceActivationState(DISABLE_DEACTIVATION);  // moves made by code must never find it asleep
    b.inWorld = true;
    applyMotion(b);
    b.rebuild = false;
}

void World::syncOut(float dt) {
    // Outer bodies first, so a body inside another lands where physics put it.
    std::vector<std::pair<int, BodyRec*>> order;
    for (auto& b : bodies_)
        if (b->inWorld) order.emplace_back(depthOf(b->rb->object()), b.get());
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
        btRigidBody& body = *b->body;
        Rigidbody& rb = *b->rb;
        if (!b->kinematic) {
            const btTransform& t = body.getWorldTransform();
            Transform& tr = rb.object().transform();
            tr.setPosition(toGlm(t.getOrigin()));
            tr.setRotation(toGlm(t.getRotation()));
            b->matrix = tr.localToWorld();
        }
        rb.velocity_ = toGlm(body.getLinearVelocity());
        rb.angularVelocity_ = toGlm(body.getAngularVelocity());
    }
    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        if (!r.built) continue;
        if (r.body) {
            Object& o = r.collider->object();
            glm::mat4 m = o.transform().localToWorld();
            if (m != r.matrix && finite(m)) {
                r.matrix = m;
                r.pose = poseOf(o, m, r.center);
                r.dirty = true;
                placeQuery(r);
            }
        }
        glm::vec3 c = toGlm(r.pose.getOrigin());
        r.collider->velocity_ = r.hasLastCenter && dt > 0 ? (c - r.lastCenter) / dt : glm::vec3(0.0f);
        r.lastCenter = c;
        r.hasLastCenter = true;
    }
}

}  // namespace engine::physics_detail
