// Collider components: designer fields, their shapes in world units, and joining the physics world while enabled.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-4f;  // Bullet needs a little volume; designers may well set 0

template <class T>
void describeCollider(TypeBuilder<T>& t) {
    t.template field<glm::vec3>("center", &T::center, "centre of the shape in the object's local space", "m");
    t.template field<bool>("isTrigger", &T::isTrigger, "reports overlaps instead of colliding");
    t.template field<int>("layers", &T::layers, "collision layers the collider is on, as bits (1, 2, 4, ...)");
    t.template field<int>("mask", &T::mask, "collision layers the collider sees, as bits; -1 sees every layer");
}

bool usable(float v) { return std::isfinite(v) && v >= 0; }
float maxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
std::string text(const glm::vec3& v) {
    std::string out = "(";  // built in steps: GCC 12 misreads "(" + string as an overlapping copy
    out += formatFloat(v.x) + ", " + formatFloat(v.y) + ", " + formatFloat(v.z) + ")";
    return out;
}
}  // namespace

// World::~World clears rec_ on the colliders it still holds, so one that outlives its world skips
// the removal.
Collider::~Collider() {
    // The lifecycle takes every enabled collider out through onDisable; this only guards a missed one.
    if (rec_)
        if (auto* w = physics_detail::current()) w->remove(*this);
}

// A body is joined during a step, so this is null right after onEnable. When the body leaves,
// World::remove clears the link at once.
Rigidbody* Collider::attachedRigidbody() const { return rec_ && rec_->body ? rec_->body->rb : nullptr; }

// Only makes the record; its Bullet objects come at the next step. A collider that already has a
// record is left as it is.
void Collider::onEnable() {
    if (auto* w = physics_detail::current()) w->add(*this);
}

// Pairs still in contact are queued as exit events here and sent by a later flushExits. A second
// call finds no record and does nothing.
void Collider::onDisable() {
    if (auto* w = physics_detail::current()) w->remove(*this);
}

// Sends the whole queue, other colliders' exits too. Called from inside a running flush it returns
// at once, and that flush sends what is queued.
void Collider::onDestroy() {
    // The last moment this collider can be named in an exit message.
    if (auto* w = physics_detail::current()) w->flushExits(true);
}

// With layers 0 no ray cast finds the collider, since layers & layerMask is then 0 for any mask.
void Collider::validateLayers(SceneCheck& check) const {
    if (layers == 0) check.problem("layers", "a collider must sit on at least one layer (a bit such as 1), found 0");
}

// The key holds the path and type but not the field, so after one bad field a second one on the
// same collider stays silent. A message should name all the values it covers.
void Collider::reportOnce(std::string_view field, std::string_view what) const {
    // Once per collider, however its values change from step to step.
    if (Log::firstTime("collider " + object().path() + " " + std::string(typeName())))
        sceneError(typeName(), field, object().path(), what);
}

// ---- box ------------------------------------------------------------------------------------------------------

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("size", &BoxCollider::size, "side lengths along the local axes", "m");
}
BUSLINE_REGISTER(BoxCollider)

ColliderShape BoxCollider::worldShape(const glm::vec3& scale) const {
    glm::vec3 s = size;
    if (!usable(s.x) || !usable(s.y) || !usable(s.z)) {
        reportOnce("size", "sides must be zero or more metres, found " + text(size) + "; 1 m is used for a bad side");
        // NaN and infinity become 1 and a negative side loses its sign: (-2, NaN, 3) gives (2, 1,
        // 3).
        for (int i = 0; i < 3; ++i) s[i] = std::isfinite(s[i]) ? std::fabs(s[i]) : 1.0f;
    }
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    // A mirrored scale counts by its size, and a flat side gets the least thickness: size (2, 0,
    // 3) at scale (1, 1, -2) gives (1, 0.0001, 3).
    out.halfExtents = glm::max(s * glm::abs(scale) * 0.5f, glm::vec3(kMinExtent));
    return out;
}

void BoxCollider::validate(SceneCheck& check) const {
    validateLayers(check);
    if (!usable(size.x) || !usable(size.y) || !usable(size.z))
        check.problem("size", "sides must be zero or more metres, found " + text(size));
}

// ---- sphere ---------------------------------------------------------------------------------------------------

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.field("radius", &SphereCollider::radius, "radius before the object's scale", "m");
}
BUSLINE_REGISTER(SphereCollider)

ColliderShape SphereCollider::worldShape(const glm::vec3& scale) const {
    float r = radius;
    if (!usable(r)) {
        reportOnce("radius", "must be zero or more metres, found " + formatFloat(radius) + "; 0.5 m is used");
        r = 0.5f;
    }
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    // A ball stays round under uneven scale, so the largest factor counts: radius 0.5 at scale (1,
    // 3, -4) gives 2.
    out.radius = std::max(r * maxAbs(scale), kMinExtent);
    return out;
}

void SphereCollider::validate(SceneCheck& check) const {
    validateLayers(check);
    if (!usable(radius)) check.problem("radius", "must be zero or more metres, found " + formatFloat(radius));
}

// ---- capsule --------------------------------------------------------------------------------------------------

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius, "radius of the round ends", "m");
    t.field("height", &CapsuleCollider::height, "length end to end, caps included", "m");
    t.field("direction", &CapsuleCollider::direction, "local axis of its length: 0 X, 1 Y, 2 Z");
}
BUSLINE_REGISTER(CapsuleCollider)

ColliderShape CapsuleCollider::worldShape(const glm::vec3& scale) const {
    float r = radius, h = height;
    int axis = direction;
    // Each bad value is replaced on its own and good ones are kept. axis must be repaired before
    // it indexes s below.
    if (!usable(r) || !usable(h) || axis < 0 || axis > 2) {
        reportOnce("radius/height/direction",
                   "needs radius and height of zero or more metres and direction 0, 1 or 2, found " +
                       formatFloat(radius) + ", " + formatFloat(height) + ", " + std::to_string(direction) +
                       "; 0.5, 2 and 1 are used for bad values");
        if (!usable(r)) r = 0.5f;
        if (!usable(h)) h = 2.0f;
        if (axis < 0 || axis > 2) axis = 1;
    }
    glm::vec3 s = glm::abs(scale);
    // The larger scale of the two axes across the length: axis 1 compares s[2] and s[0].
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.axis = axis;
    out.radius = std::max(r * across, kMinExtent);
    // Turns the end-to-end length into the distance between end centres, using the final radius: 2
    // m with radius 0.5 gives 1. With radius 1.5 the caps alone are longer, so it is 0 and the
    // capsule is a ball.
    out.height = std::max(h * s[axis] - 2.0f * out.radius, 0.0f);
    return out;
}

// A height below twice the radius is not reported, as worldShape makes a ball of it.
void CapsuleCollider::validate(SceneCheck& check) const {
    validateLayers(check);
    if (!usable(radius)) check.problem("radius", "must be zero or more metres, found " + formatFloat(radius));
    if (!usable(height)) check.problem("height", "must be zero or more metres, found " + formatFloat(height));
    if (direction < 0 || direction > 2)
        check.problem("direction", "must be 0 (X), 1 (Y) or 2 (Z), found " + std::to_string(direction));
}

}  // namespace engine
