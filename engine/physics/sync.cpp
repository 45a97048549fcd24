// Transforms and designer fields into Bullet before a step; dynamic bodies back into their transforms after it.
// A collider or body counts as moved when its object's world matrix differs from the one physics last saw.
#include <algorithm>
#include <cmath>
#include <glm/vector_relational.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/internal/bullet_world.h"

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
    return btTransform(toBt(glm::normalize(o.transform().rotation())),
                       toBt(glm::vec3(m * glm::vec4(localPoint, 1.0f))));
}

// A kinematic body Bullet does not step stands still as far as it knows, so that a dynamic body joining later is
// not pushed by all the motion since.
void standStill(btRigidBody& body) {
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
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

BodyRec* World::cachedOwnerOf(ColliderRec& r) {
    // The owner changes only with the hierarchy or the set of bodies: looked up again only then.
    const Object& o = r.collider->object();
    const uint64_t structure = o.scene().structureVersion();
    if (r.ownerStructure != structure || r.ownerBodies != bodiesVersion_) {
        r.owner = ownerOf(o);
        r.ownerStructure = structure;
        r.ownerBodies = bodiesVersion_;
    }
    return r.owner;
}

void World::syncIn(float dt) {
    // 1. Body kinds and masses: a change rebuilds the body below.
    bool anyDynamic = false;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        float mass = rb.mass;
        if (!(std::isfinite(mass) && mass > 0)) {
            if (Log::firstTime("rigidbody " + rb.object().path()))  // once a body, however its values change
                sceneError("Rigidbody", "mass", rb.object().path(),
                           "must be more than 0 kg, found " + formatFloat(rb.mass) + "; 1 kg is used");
            mass = 1.0f;
        }
        if (!b.body || rb.isKinematic != b.kinematic || mass != b.mass) b.rebuild = true;
        b.kinematic = rb.isKinematic;
        b.mass = mass;
        anyDynamic |= !b.kinematic;
    }
    // With kinematic bodies only, Bullet takes no step and nothing moves after this: each body is settled and
    // every velocity reported while its records are at hand, and syncOut has nothing left to do.
    settled_ = dt > 0 && !anyDynamic;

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
                if (settled_ && r.built) reportVelocity(r, dt);
                continue;
            }
            r.matrix = m;
            r.center = c.center;
            // A turning object's scale, read back from its matrix, wobbles in the last bits: that is no new shape
            // (it would rebuild its body every step).
            glm::vec3 scale = scaleOf(m);
            if (!r.built || glm::any(glm::greaterThan(glm::abs(scale - r.scale), 1e-5f * glm::max(scale, r.scale))))
                r.scale = scale;
            r.pose = poseOf(o, m, c.center);
            r.dirty = true;
        }
        BodyRec* owner = cachedOwnerOf(r);
        ColliderShape shape = c.worldShape(r.scale);
        if (!r.built || owner != r.body || shape != r.shape || c.isTrigger != r.trigger || c.layers != r.layers ||
            c.mask != r.mask) {
            buildCollider(r, owner, shape, c.isTrigger);
        } else if (moved && !r.body) {
            grid_.place(r);
            if (r.fixed) {
                r.fixed->setWorldTransform(r.pose);
                dynamics_->updateSingleAabb(r.fixed.get());
            }
        }
        if (settled_ && r.built) reportVelocity(r, dt);
    }

    // 3. Bodies: rebuilt, moved by code, or following their members; then what game code asked of them.
    dynamicInWorld_ = false;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!settled_ && b.body) bullet(b);  // Bullet may step: every body it holds must be as it was left
        Object& o = b.rb->object();
        glm::mat4 m = o.transform().localToWorld();
        if (!finite(m)) {
            if (Log::firstTime("rigidbody " + o.path()))
                sceneError("Rigidbody", "transform", o.path(),
                           "the position is not a finite number; the body stays where it was");
            dynamicInWorld_ |= b.inWorld && !b.kinematic;
            if (settled_ && b.inWorld) settle(b);
            continue;
        }
        const glm::quat rotation = glm::normalize(o.transform().rotation());
        btTransform pose(toBt(rotation), toBt(glm::vec3(m[3])));
        if (b.rebuild) {
            bool fresh = !b.body;
            buildBody(b, pose);
            if (fresh) {
                b.seenAt = glm::vec3(m[3]);
                b.seenTime = Time::time();
            } else {
                noteCodeMove(b, glm::vec3(m[3]), m != b.matrix);
            }
        } else {
            bool moved = m != b.matrix;
            if (moved && b.kinematic && settled_) {
                b.poseOwed = true;  // Bullet takes no step: it learns of the move when it next needs the body
                b.owedRotation = rotation;
                b.owedPosition = glm::vec3(m[3]);
            } else if (moved && b.kinematic) {
                bullet(b).setWorldTransform(pose);  // Bullet turns the move into the body's contact velocity
            } else if (moved) {
                bullet(b).setCenterOfMassTransform(pose);  // code moved a dynamic body: it jumps, keeping its velocity
            }
            noteCodeMove(b, glm::vec3(m[3]), moved);
        }
        b.matrix = m;
        followMembers(b, pose);
        applyControls(b);
        dynamicInWorld_ |= b.inWorld && !b.kinematic;
        if (settled_ && b.inWorld) settle(b);
    }

    // 4. Colliders of bodies sit where their objects are now.
    for (auto& r : colliders_)
        if (r->body && r->dirty && r->built) grid_.place(*r);
}

void World::noteCodeMove(BodyRec& b, const glm::vec3& position, bool moved) {
    // Measured over the game clock, not the fixed step: a spline moves the body once a frame, and at most frame
    // rates a step sees one or two frames of motion. Two steps of one frame are a fixed step apart.
    double elapsed = Time::time() - b.seenTime;
    if (elapsed <= 0) elapsed = Time::fixedDeltaTime;
    if (moved) b.codeVelocity = (position - b.seenAt) / static_cast<float>(elapsed);
    if (moved || Time::time() > b.seenTime) b.codeMoved = moved;
    b.seenAt = position;
    b.seenTime = Time::time();
}

void World::followMembers(BodyRec& b, const btTransform& pose) {
    // Children of a body may move on their own (a door, a ramp): the compound follows them.
    bool changed = false;
    btTransform inverse = pose.inverse();
    for (ColliderRec* m = b.members; m; m = m->nextMember) {
        btTransform local = inverse * m->pose;
        if (local == m->local) continue;
        m->local = local;
        if (m->child < 0) continue;
        b.compound->updateChildTransform(m->child, local, false);
        changed = true;
    }
    if (changed) b.compound->recalculateLocalAabb();
}

btRigidBody& World::bullet(BodyRec& b) {
    btRigidBody& body = *b.body;
    if (b.poseOwed) body.setWorldTransform(btTransform(toBt(b.owedRotation), toBt(b.owedPosition)));
    if (b.stillOwed) standStill(body);
    b.poseOwed = b.stillOwed = false;
    return body;
}

void World::applyControls(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    const bool motion = rb.useGravity != b.gravity || rb.constraints != b.constraints;
    if (!motion && !rb.velocitySet_ && !rb.angularVelocitySet_ && rb.force_ == glm::vec3(0.0f)) return;
    btRigidBody& body = bullet(b);
    if (motion) applyMotion(b);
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

void World::settle(BodyRec& b) {
    b.stillOwed = true;
    reportVelocity(b);
}

void World::reportVelocity(BodyRec& b) {
    // A settled body stands still for Bullet: its record there need not be read.
    Rigidbody& rb = *b.rb;
    rb.velocity_ = b.codeMoved ? b.codeVelocity : settled_ ? glm::vec3(0.0f) : toGlm(b.body->getLinearVelocity());
    rb.angularVelocity_ = settled_ ? glm::vec3(0.0f) : toGlm(b.body->getAngularVelocity());
}

void World::reportVelocity(ColliderRec& r, float dt) {
    glm::vec3 c = toGlm(r.pose.getOrigin());
    r.collider->velocity_ = r.hasLastCenter && dt > 0 ? (c - r.lastCenter) / dt : glm::vec3(0.0f);
    r.lastCenter = c;
    r.hasLastCenter = true;
}

void World::syncOut(float dt) {
    if (settled_) return;  // syncIn did it all
    // A step Bullet did not take (a dynamic body left without one joining) settles the kinematic ones here.
    const bool late = dt > 0 && !dynamicInWorld_;
    // Dynamic bodies land where physics put them, outer ones first, so a body inside another lands right too.
    std::vector<std::pair<int, BodyRec*>> moved;
    for (auto& bp : bodies_) {
        BodyRec& b = *bp;
        if (!b.inWorld) continue;
        if (late) standStill(*b.body);
        if (b.kinematic)
            reportVelocity(b);
        else
            moved.emplace_back(depthOf(b.rb->object()), &b);
    }
    std::stable_sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moved) {
        const btTransform& t = b->body->getWorldTransform();
        Transform& tr = b->rb->object().transform();
        tr.setPosition(toGlm(t.getOrigin()));
        tr.setRotation(toGlm(t.getRotation()));
        b->matrix = tr.localToWorld();
        reportVelocity(*b);
    }
    for (auto& rp : colliders_) {
        ColliderRec& r = *rp;
        if (!r.built) continue;
        // Only dynamic bodies moved objects since syncIn saw them: without one, no collider's matrix changed.
        if (r.body && !moved.empty()) {
            Object& o = r.collider->object();
            glm::mat4 m = o.transform().localToWorld();
            if (m != r.matrix && finite(m)) {
                r.matrix = m;
                r.pose = poseOf(o, m, r.center);
                r.dirty = true;
                grid_.place(r);
            }
        }
        reportVelocity(r, dt);
    }
}

}  // namespace engine::physics_detail
