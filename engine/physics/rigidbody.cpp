// Rigid body component: designer fields and the velocity, force and kinematic controls game code uses.
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/scene_check.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

// Describes the designer fields to reflection and keeps what game code asks of a body until
// physics takes it. The setters touch no Bullet state: World::applyControls later passes the
// requests to a dynamic body, drops them for a kinematic one and clears them either way. Enabling
// and disabling enter the body in the current world and take it out, and do nothing when there is
// none.
void RigidbodyConstraints::describe(StructBuilder<RigidbodyConstraints>& s) {
    s.field("freezePositionX", &RigidbodyConstraints::freezePositionX, "no motion along world X");
    s.field("freezePositionY", &RigidbodyConstraints::freezePositionY, "no motion along world Y");
    s.field("freezePositionZ", &RigidbodyConstraints::freezePositionZ, "no motion along world Z");
    s.field("freezeRotationX", &RigidbodyConstraints::freezeRotationX, "no turning about world X");
    s.field("freezeRotationY", &RigidbodyConstraints::freezeRotationY, "no turning about world Y");
    s.field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ, "no turning about world Z");
}
BUSLINE_REGISTER_STRUCT(RigidbodyConstraints)

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass, "mass of the whole body", "kg");
    t.field("useGravity", &Rigidbody::useGravity, "gravity pulls the body");
    t.field("isKinematic", &Rigidbody::isKinematic, "follows its transform; physics no longer moves it");
    t.field("constraints", &Rigidbody::constraints, "axes physics never moves the body along or about");
}
BUSLINE_REGISTER(Rigidbody)

Rigidbody::~Rigidbody() {
    // The lifecycle takes every enabled body out through onDisable; this only guards a missed one.
    if (rec_)
        if (auto* w = physics_detail::current()) w->remove(*this);
}

// The last call before a step wins, and velocity() returns its value until then. Physics writes
// its results into the same member, so the flag alone marks a request, even one for zero.
void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

// Calls add up until a step: (10, 0, 0) and (0, 5, 0) push as (10, 5, 0).
void Rigidbody::addForce(const glm::vec3& force) { force_ += force; }

void Rigidbody::onEnable() {
    if (auto* w = physics_detail::current()) w->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = physics_detail::current()) w->remove(*this);
}

void Rigidbody::validate(SceneCheck& check) const {
    // Infinity would pass the comparison alone. For a mass refused here, syncIn uses 1 kg.
    if (!(std::isfinite(mass) && mass > 0)) check.problem("mass", "must be more than 0 kg, found " + formatFloat(mass));
}

}  // namespace engine
