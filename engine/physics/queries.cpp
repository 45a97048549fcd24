// Ray casts and overlap queries against the colliders, where the last physics step left them: the grid names the
// candidates, exact tests decide.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

namespace {
/// Whether the ball and a collider overlap.
struct Overlap : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A negative distance means the surfaces penetrate, so a pair that merely touches at
        // distance 0 does not count.
        if (cp.getDistance() < 0) found = true;
        return 0;
    }
};
}  // namespace

std::optional<RaycastHit> World::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                         bool hitTriggers, int layerMask) {
    GridHit found;
    if (!grid_.cast(origin, direction, maxDistance, hitTriggers, layerMask, found)) return std::nullopt;
    const ColliderRec& r = *found.rec;
    Side s = sideOf(r);
    RaycastHit hit;
    hit.collider = s.collider;
    hit.object = &r.collider->object();
    hit.rigidbody = s.rigidbody;
    hit.owner = s.owner;
    // The direction is used as given. From origin (0, 1, 0) along (0, 0, 1), a found distance of 4
    // gives the point (0, 1, 4).
    hit.point = origin + direction * found.distance;
    hit.normal = glm::normalize(found.normal);
    hit.distance = found.distance;
    return hit;
}

std::vector<Handle<Collider>> World::overlapSphere(const glm::vec3& center, float radius, bool hitTriggers,
                                                   int layerMask) {
    btSphereShape ball(radius);
    btCollisionObject probe;
    // The probe keeps only a pointer to the ball, so the ball must outlive it; neither is added to
    // a world.
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    std::vector<ColliderRec*> near;
    // The box around the ball also takes in its corners, so a candidate may still miss the ball.
    grid_.gather(center - radius, center + radius, near);
    // Sorting by serial makes the result independent of the order in which the grid names its
    // candidates.
    std::sort(near.begin(), near.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->serial < y->serial; });
    std::vector<Handle<Collider>> out;
    for (ColliderRec* r : near) {
        // One shared bit is enough: layers 4 pass a mask of 6 but not one of 3. A collider with no
        // layer bit fails even kEveryLayer.
        if (!(r->layers & layerMask) || (r->trigger && !hitTriggers)) continue;
        // Made anew for each candidate, because nothing sets found back to false.
        Overlap overlap;
        shapes_->contactPairTest(&probe, posedQuery(*r), overlap);
        if (overlap.found) out.emplace_back(r->collider);
    }
    return out;
}

}  // namespace engine::physics_detail
