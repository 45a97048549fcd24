// Ray casts (through the ray grid) and overlap queries (through Bullet) against the colliders, where the last
// physics step left them.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {

namespace {
const ColliderRec* recOf(const btCollisionObject* o) { return static_cast<const ColliderRec*>(o->getUserPointer()); }
const ColliderRec* recOf(const btBroadphaseProxy* p) {
    return recOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

/// Whether an overlap query asking for these layers, with or without triggers, sees a collider (its proxy's filter
/// group is its layers). Bullet's queries see every object otherwise.
bool seen(const btBroadphaseProxy* proxy, int layerMask, bool triggers) {
    return (proxy->m_collisionFilterGroup & layerMask) && (triggers || !recOf(proxy)->trigger);
}

struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    bool triggers = false;
    int layers = -1;
    std::vector<const ColliderRec*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return seen(proxy, layers, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() >= 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        found.push_back(recOf(other));
        return 0;
    }
};
}  // namespace

std::optional<RaycastHit> World::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                         bool hitTriggers, int layerMask) {
    GridHit found;
    if (!rays_.cast(origin, direction, maxDistance, hitTriggers, layerMask, found)) return std::nullopt;
    const ColliderRec& r = *found.rec;
    Side s = sideOf(r);
    RaycastHit hit;
    hit.collider = s.collider;
    hit.object = &r.collider->object();
    hit.rigidbody = s.rigidbody;
    hit.owner = s.owner;
    hit.point = origin + direction * found.distance;
    hit.normal = glm::normalize(found.normal);
    hit.distance = found.distance;
    return hit;
}

std::vector<Handle<Collider>> World::overlapSphere(const glm::vec3& center, float radius, bool hitTriggers,
                                                   int layerMask) {
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Overlaps cb;
    cb.probe = &probe;
    cb.triggers = hitTriggers;
    cb.layers = layerMask;
    shapes_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->serial < y->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Handle<Collider>> out;
    for (const ColliderRec* r : cb.found) out.emplace_back(r->collider);
    return out;
}

}  // namespace engine::physics_detail
