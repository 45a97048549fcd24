// What contact messages and ray casts report. Every reference is a weak handle, so a record kept past the
// callback (a component's last hit) reads as empty once its target is gone.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/value.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

/// A solid contact, as one side sees it: everything here describes the other side.
struct Collision {
    Handle<Collider> collider;    ///< the other collider
    ObjectRef object;             ///< the other collider's object
    Handle<Rigidbody> rigidbody;  ///< the other collider's rigid body, empty when it has none
    ObjectRef owner;              ///< the object of that rigid body, or the collider's own object when none
    glm::vec3 point{0.0f};        ///< world contact point, m
    glm::vec3 normal{0.0f};       ///< world contact normal, pointing from the other collider toward this one
};

/// The first collider along a ray.
struct RaycastHit {
    Handle<Collider> collider;    ///< the struck collider
    ObjectRef object;             ///< its object
    Handle<Rigidbody> rigidbody;  ///< its rigid body, empty when it has none
    ObjectRef owner;              ///< the object of that rigid body, or the collider's own object when none
    glm::vec3 point{0.0f};        ///< world hit point, m
    glm::vec3 normal{0.0f};       ///< world surface normal at the hit point
    float distance = 0.0f;        ///< from the ray's origin, m
};

}  // namespace engine
