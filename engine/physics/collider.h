// Colliders: the shapes that triggers, collisions and ray casts see. A collider on an object at or under a rigid
// body belongs to that body; one without a body stays where its transform puts it, still or moved by code.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderRec;
class World;
}  // namespace physics_detail

/// A collider's shape in world units, its object's scale applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  ///< box, m
    float radius = 0.5f;          ///< sphere and capsule, m
    float height = 0.0f;          ///< capsule: distance between the centres of its end spheres, m
    int axis = 1;                 ///< capsule: 0 X, 1 Y, 2 Z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center{0.0f};  ///< the shape's centre in the object's local space
    bool isTrigger = false;  ///< reports overlaps (enter, stay, exit) instead of solid collisions
    /// Collision layers as bits: two colliders meet when either one's `mask` holds a layer of the other; ray casts
    /// and overlap queries see the colliders on the layers they ask for.
    int layers = 1;  ///< the layers this collider is on
    int mask = -1;   ///< the layers this collider sees (-1: every layer)

    /// World velocity of the collider's centre over the last physics step, m/s; zero until it has taken part twice.
    glm::vec3 velocity() const { return velocity_; }
    /// The rigid body this collider belonged to at the last physics step, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// The shape for an object of this world scale; bad designer values are reported once and made usable.
    virtual ColliderShape worldShape(const glm::vec3& scale) const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// The checks every collider shares: it sits on at least one layer.
    void validateLayers(SceneCheck& check) const;
    /// Reports a bad designer value of this collider once, naming its object.
    void reportOnce(std::string_view field, std::string_view what) const;

private:
    friend class physics_detail::World;
    physics_detail::ColliderRec* rec_ = nullptr;
    uint32_t serial_ = 0;  // order of first registration: contact messages go out in this order
    glm::vec3 velocity_{0.0f};
};

/// A box of `size` around `center`.
class BoxCollider final : public Collider {
    BUSLINE_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};  ///< side lengths, m
    ColliderShape worldShape(const glm::vec3& scale) const override;
    void validate(SceneCheck& check) const override;
};

/// A ball of `radius` around `center`.
class SphereCollider final : public Collider {
    BUSLINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  ///< m
    ColliderShape worldShape(const glm::vec3& scale) const override;
    void validate(SceneCheck& check) const override;
};

/// A capsule along one local axis: `height` is its whole length, end caps included.
class CapsuleCollider final : public Collider {
    BUSLINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;  ///< m
    float height = 2.0f;  ///< m, end to end
    int direction = 1;    ///< 0 X, 1 Y, 2 Z
    ColliderShape worldShape(const glm::vec3& scale) const override;
    void validate(SceneCheck& check) const override;
};

}  // namespace engine
