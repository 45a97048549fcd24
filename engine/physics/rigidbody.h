// A rigid body: makes its object and the colliders at or under it one body that physics moves (dynamic) or that
// follows its transform and pushes others (kinematic).
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/reflection.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
class World;
}  // namespace physics_detail

/// Axes along or about which physics never moves the body (world axes).
struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    bool operator==(const RigidbodyConstraints&) const = default;
    BUSLINE_STRUCT(RigidbodyConstraints)
};

class Rigidbody final : public Component {
    BUSLINE_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    // Designer fields; code may change them at any time and the next physics step applies them.
    float mass = 1.0f;  ///< kg
    bool useGravity = true;
    bool isKinematic = false;  ///< true: follows its transform, physics no longer moves it
    RigidbodyConstraints constraints;

    /// Linear velocity, m/s: simulated for a dynamic body, the motion of its transform for a kinematic one.
    glm::vec3 velocity() const { return velocity_; }
    /// Sets the linear velocity of a dynamic body, m/s (frozen axes stay 0); a kinematic body ignores it.
    void setVelocity(const glm::vec3& v);
    /// Angular velocity, rad/s about world axes.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    /// Sets the angular velocity of a dynamic body, rad/s.
    void setAngularVelocity(const glm::vec3& w);
    /// Pushes a dynamic body through its centre during the next physics step, N.
    void addForce(const glm::vec3& force);

    void onEnable() override;
    void onDisable() override;
    void validate(SceneCheck& check) const override;

private:
    friend class physics_detail::World;
    physics_detail::BodyRec* rec_ = nullptr;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
};

}  // namespace engine
