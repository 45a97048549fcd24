// Contacts: the grid names pairs whose bounds meet and whose layers see each other; an exact test of each pair
// (only when one of the two moved or changed) decides whether they touch, and comparing with the last step gives
// enter, stay and exit.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

namespace {
// Solids closer than this touch: a body resting on the ground hovers within it and must not flicker in and out.
constexpr float kTouch = 0.01f;
// Bounds closer than this make a pair worth an exact test (more than kTouch: a touching pair must be among them).
constexpr float kNear = 0.05f;

bool near(const ColliderRec& a, const ColliderRec& b) {
    return glm::all(glm::lessThanEqual(a.grid.lo, b.grid.hi + kNear)) &&
           glm::all(glm::lessThanEqual(b.grid.lo, a.grid.hi + kNear));
}

uint64_t keyOf(const ColliderRec& a, const ColliderRec& b) {
    uint64_t x = a.serial, y = b.serial;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

const Object& ownerObject(const ColliderRec& r) { return r.body ? r.body->rb->object() : r.collider->object(); }

/// Triggers overlap with anything; solids report collisions when one side is a dynamic body.
/// Colliders of one body (or of one object without a body) never meet each other.
Kind kindOf(const ColliderRec& a, const ColliderRec& b) {
    if (&ownerObject(a) == &ownerObject(b)) return Kind::None;
    if (a.trigger || b.trigger) return Kind::Trigger;
    bool dynamic = (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
    return dynamic ? Kind::Collision : Kind::None;
}

/// The deepest point of a pair, with the normal turned to point from b toward a.
struct Deepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a = nullptr;
    float distance = std::numeric_limits<float>::infinity();
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < distance) {
            distance = cp.getDistance();
            point = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal sits on the callback's second object and points at its first.
            normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};
}  // namespace

Side World::sideOf(const ColliderRec& r) const {
    Side s;
    s.collider = r.collider;
    if (r.body) s.rigidbody = r.body->rb;
    s.owner = &ownerObject(r);
    return s;
}

Event World::eventOf(const PairState& p, Phase phase, uint64_t key) {
    return Event{phase, p.active, key, p.sideA, p.sideB, p.point, p.normal};
}

void World::measure(PairState& p, Kind kind) {
    p.measured = kind;
    if (kind == Kind::Trigger) {
        // Overlap is all a trigger needs: GJK between the shapes' cores, their margins added back, spares the
        // penetration depth that deep overlaps would cost.
        auto* a = static_cast<const btConvexShape*>(p.a->btShape.get());
        auto* b = static_cast<const btConvexShape*>(p.b->btShape.get());
        btVector3 guess = p.b->pose.getOrigin() - p.a->pose.getOrigin();
        if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
        btGjkEpaSolver2::sResults r;
        bool apart = btGjkEpaSolver2::Distance(a, p.a->pose, b, p.b->pose, guess, r);
        p.distance = apart ? r.distance - a->getMargin() - b->getMargin() : -1.0f;
        return;
    }
    Deepest d;
    btCollisionObject* a = posedQuery(*p.a);
    d.a = a;
    d.m_closestDistanceThreshold = kTouch;
    shapes_->contactPairTest(a, posedQuery(*p.b), d);
    p.distance = d.distance;
    p.point = toGlm(d.point);
    p.normal = toGlm(d.normal);
}

void World::transition(PairState& p, Kind now, std::vector<Event>& out) {
    uint64_t key = keyOf(*p.a, *p.b);
    Side a = sideOf(*p.a), b = sideOf(*p.b);
    // A collider that went over to another body starts its contacts anew, so every receiver of an enter hears
    // the matching exit.
    bool moved = p.active != Kind::None && !(a.owner == p.sideA.owner && b.owner == p.sideB.owner);
    if (p.active != now || (now != Kind::None && moved)) {
        if (p.active != Kind::None) out.push_back(eventOf(p, Phase::Exit, key));
        p.active = now;
        p.sideA = a;
        p.sideB = b;
        if (now != Kind::None) out.push_back(eventOf(p, Phase::Enter, key));
    }
    if (now == Kind::Trigger) out.push_back(eventOf(p, Phase::Stay, key));  // every step, the first one too
}

void World::dropPair(uint64_t key) {
    auto it = pairs_.find(key);
    std::erase(it->second.a->pairs, key);
    std::erase(it->second.b->pairs, key);
    pairs_.erase(it);
}

void World::findContacts(std::vector<Event>& out) {
    ++pass_;
    // Candidates: the pairs known from the last step, and whatever lies near a collider that moved or changed.
    std::vector<std::pair<ColliderRec*, ColliderRec*>> candidates;
    candidates.reserve(pairs_.size());
    for (auto& [key, p] : pairs_) candidates.emplace_back(p.a, p.b);
    std::vector<ColliderRec*> around;
    for (auto& r : colliders_) {
        if (!r->dirty || !r->grid.placed) continue;
        around.clear();
        grid_.gather(r->grid.lo - kNear, r->grid.hi + kNear, around, &r->grid);
        for (ColliderRec* other : around)
            if (other != r.get()) candidates.emplace_back(r.get(), other);
    }
    for (auto [a, b] : candidates) {
        if (a->serial > b->serial) std::swap(a, b);
        uint64_t key = keyOf(*a, *b);
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.seen == pass_) continue;  // met twice among the candidates
        if (!near(*a, *b) || !layersMeet(a->layers, a->mask, b->layers, b->mask)) continue;
        Kind kind = kindOf(*a, *b);
        if (it == pairs_.end()) {
            if (kind == Kind::None) continue;
            PairState fresh;
            fresh.a = a;
            fresh.b = b;
            it = pairs_.emplace(key, fresh).first;
            a->pairs.push_back(key);
            b->pairs.push_back(key);
        }
        PairState& p = it->second;
        p.seen = pass_;
        if (a->dirty || b->dirty) p.measured = Kind::None;
        bool touching = false;
        if (kind != Kind::None) {
            if (p.measured != kind) measure(p, kind);
            touching = kind == Kind::Trigger ? p.distance < 0 : p.distance < kTouch;
        }
        transition(p, touching ? kind : Kind::None, out);
    }
    // Pairs whose bounds parted, or whose layers no longer meet, no longer touch.
    std::vector<uint64_t> gone;
    for (auto& [key, p] : pairs_)
        if (p.seen != pass_) {
            transition(p, Kind::None, out);
            gone.push_back(key);
        }
    for (uint64_t key : gone) dropPair(key);
    for (auto& r : colliders_) r->dirty = false;
}

}  // namespace engine::physics_detail
