// Building the Bullet side of colliders and bodies: shapes, the objects of both worlds, compounds and masses.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

namespace {
// Turns collider and body records into Bullet objects. A collider gets a shape and a query object;
// a solid without a body also gets a static object in the dynamics world, while one with a body
// becomes a child of that body's compound. buildCollider only links the record into its owner's
// member list and sets the rebuild flag; buildBody then makes the compound from that list, sets
// mass and flags, adds the body to the world and ends with applyMotion for gravity and frozen
// axes. Bullet holds plain pointers to the shapes, so the records must keep them alive.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(s.halfExtents));
            float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // A thinnest half extent of 0.02 gives a margin of 0.005; from 0.16 up it is the full
            // 0.04.
            box->setMargin(std::min(0.04f, 0.25f * thinnest));  // a margin wider than a thin box would round it away
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule:
            // Bullet's height runs between the centres of the caps: radius 0.5 and height 1 make a
            // capsule 2 long. An axis other than 0 or 2 means Y.
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.height);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.height);
            return std::make_unique<btCapsuleShape>(s.radius, s.height);
    }
    return std::make_unique<btSphereShape>(s.radius);
}
}  // namespace

void World::buildCollider(ColliderRec& r, BodyRec* owner, const ColliderShape& shape, bool trigger) {
    detachFromBody(r);  // before the old shape can go: the body's compound points at it
    if (r.fixed) {
        dynamics_->removeCollisionObject(r.fixed.get());
        r.fixed.reset();
    }
    if (!r.btShape || shape != r.shape) {
        r.btShape = makeShape(shape);
        // The query object is made once and outlives shape changes. It points back at the record,
        // so the record must not move in memory.
        if (!r.query) {
            r.query = std::make_unique<btCollisionObject>();
            r.query->setUserPointer(&r);
        }
        r.query->setCollisionShape(r.btShape.get());
    }
    r.shape = shape;
    r.trigger = trigger;
    r.layers = r.collider->layers;
    r.mask = r.collider->mask;
    grid_.place(r);
    r.body = owner;
    r.built = true;
    r.dirty = true;
    if (owner) {
        // Keeps the members sorted by serial, whatever order they are built in: 5 goes between 3
        // and 7. `at` is the link to change, so the head of the list needs no case of its own.
        ColliderRec** at = &owner->members;
        while (*at && (*at)->serial < r.serial) at = &(*at)->nextMember;
        r.nextMember = *at;
        *at = &r;
        ++owner->memberCount;
        owner->rebuild = true;
    } else if (!trigger) {
        // A solid without a body: still, or moved by code; dynamic bodies bump into it.
        r.fixed = std::make_unique<btCollisionObject>();
        r.fixed->setCollisionShape(r.btShape.get());
        r.fixed->setWorldTransform(r.pose);
        r.fixed->setCollisionFlags(r.fixed->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        r.fixed->setUserPointer(&r);
        // Still objects are not paired with one another, only with what is outside the static
        // group.
        dynamics_->addCollisionObject(r.fixed.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        r.fixed->setActivationState(ISLAND_SLEEPING);  // see the World constructor
    }
}

// Does nothing for a collider without a body. Otherwise the record must be in its body's list, as
// the walk stops only on finding it.
void World::detachFromBody(ColliderRec& r) {
    BodyRec* b = r.body;
    if (!b) return;
    ColliderRec** at = &b->members;
    while (*at != &r) at = &(*at)->nextMember;
    *at = r.nextMember;
    r.nextMember = nullptr;
    --b->memberCount;
    if (r.child >= 0 && b->compound) b->compound->removeChildShape(r.btShape.get());
    for (ColliderRec* m = b->members; m; m = m->nextMember)
        m->child = -1;  // indices shift; the rebuild numbers them anew
    r.child = -1;
    r.body = nullptr;
    b->rebuild = true;
}

void World::buildBody(BodyRec& b, const btTransform& pose) {
    bool existed = b.body != nullptr;
    if (existed) bullet(b);
    bool wasKinematic = existed && b.body->isKinematicObject();
    // Bullet takes the collision group and mask when a body is added, so the body leaves the world
    // here and joins again once everything is set.
    if (b.inWorld) {
        dynamics_->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>(false, b.memberCount);
    btTransform inverse = pose.inverse();
    int solids = 0;
    for (ColliderRec* m = b.members; m; m = m->nextMember) {
        // Relative to the body: unrotated, with the body at x = 10 and the collider at x = 12, the
        // child sits at x = 2. The centre of mass stays at the body's origin, wherever the
        // colliders are.
        m->local = inverse * m->pose;
        m->child = -1;
        if (m->trigger) continue;
        compound->addChildShape(m->local, m->btShape.get());
        // Counts solids only, to match the compound's own numbering: solid, trigger, solid give 0,
        // -1, 1.
        m->child = solids++;
    }
    btCollisionShape* shape = solids ? static_cast<btCollisionShape*>(compound.get()) : placeholder_.get();
    // Bullet takes mass 0 as immovable by forces, which a kinematic body has to be.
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
    // Bullet marks a body of mass 0 as static by itself. Both bits are cleared first, so a
    // kinematic body is not static as well and one turned dynamic keeps neither.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Without this flag, adding a dynamic body to the world would overwrite its own gravity with
    // the world's.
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
    // Comes after the mass is set, because Bullet turns the gravity given here into a force using
    // the body's mass.
    applyMotion(b);
    b.rebuild = false;
}

void World::applyMotion(BodyRec& b) {
    btRigidBody& body = *b.body;
    b.gravity = b.rb->useGravity;
    b.constraints = b.rb->constraints;
    body.setGravity(b.gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
    const RigidbodyConstraints& k = b.constraints;
    // A factor of 0 stops forces and impulses from changing the velocity along that axis; 1 lets
    // them through.
    btVector3 linear(k.freezePositionX ? 0 : 1, k.freezePositionY ? 0 : 1, k.freezePositionZ ? 0 : 1);
    btVector3 angular(k.freezeRotationX ? 0 : 1, k.freezeRotationY ? 0 : 1, k.freezeRotationZ ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The factors do not touch speed the body already has, so it is removed here: with Y frozen,
    // (3, -2, 0) becomes (3, 0, 0).
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
}

}  // namespace engine::physics_detail
