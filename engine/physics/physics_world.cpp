// The physics frame system: one Bullet-backed world, stepped after every fixed step.
#include "engine/physics/physics_world.h"

#include "engine/physics/internal/bullet_world.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<physics_detail::World>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) { world_->step(dt); }
size_t PhysicsWorld::colliderCount() const { return world_->colliderCount(); }
size_t PhysicsWorld::contactCount() const { return world_->contactCount(); }

}  // namespace engine
