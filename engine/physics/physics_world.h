// The physics world as a frame system: after every fixed step it syncs transforms into Bullet, steps it, writes
// dynamic bodies back and delivers trigger and collision messages. Physics::install creates and registers it.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/runtime/frame_loop.h"

namespace engine {

namespace physics_detail {
class World;
}

class PhysicsWorld final : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One physics step of dt scaled seconds, then its contact messages.
    void physicsStep(float dt) override;

    /// Colliders taking part (active and enabled).
    size_t colliderCount() const;
    /// Pairs in contact after the last step: trigger overlaps and touching solids.
    size_t contactCount() const;

    physics_detail::World& detail() { return *world_; }

private:
    std::unique_ptr<physics_detail::World> world_;
};

}  // namespace engine
