// The physics facade game and package code use: installing the world, ray casts and overlap queries.
// Queries see colliders where the last physics step left them.
#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Physics {
public:
    /// Creates the world once and adds it to the frame loop; active colliders of the active scene join it.
    static PhysicsWorld& install();
    /// Takes the world out of the frame loop and frees it; no contact messages are sent.
    static void uninstall();
    /// The installed world, or nullptr.
    static PhysicsWorld* world();

    /// The first collider along a ray from origin (m) in direction, up to maxDistance (m); triggers only when asked.
    /// A ray that starts inside a collider does not hit that collider. Only colliders on a layer of `layerMask` count.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             bool hitTriggers = false, int layerMask = kEveryLayer);
    /// Colliders overlapping a ball (centre and radius in m) on a layer of `layerMask`, in registration order.
    static std::vector<Handle<Collider>> overlapSphere(const glm::vec3& center, float radius, bool hitTriggers = false,
                                                       int layerMask = kEveryLayer);

    static constexpr int kEveryLayer = -1;
};

}  // namespace engine
