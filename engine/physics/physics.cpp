// The physics facade: installing the one world and asking it questions, with misuse reported, never fatal.
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
// Keeps the one physics world and guards the way to it: install creates it and registers it with
// the frame loop, queries check their arguments before passing them on, and uninstall undoes the
// install. All of it turns on this pointer, which owns the world; the frame loop is handed only a
// raw pointer.
std::unique_ptr<PhysicsWorld> g_world;
constexpr float kLongestRay = 10000.0f;  // m: an endless ray stops here, well past any level

bool installed(std::string_view query) {
    if (g_world) return true;
    Log::errorOnce("physics: " + std::string(query) + " before Physics::install(); it finds nothing");
    return false;
}
}  // namespace

namespace physics_detail {
// Null before install and after uninstall, so callers must check the result.
World* current() { return g_world ? &g_world->detail() : nullptr; }
}  // namespace physics_detail

PhysicsWorld& Physics::install() {
    // A repeated install returns the same world, without registering it or scanning the scene
    // again.
    if (g_world) return *g_world;
    g_world = std::make_unique<PhysicsWorld>();
    FrameLoop::addSystem(g_world.get());
    // Whatever is already running joins now; from here on components join as they are enabled.
    if (Scene* s = SceneManager::active(); s && s->live()) {
        physics_detail::World& w = g_world->detail();
        s->forEachObject([&](Object& o) {
            for (auto& c : o.components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) w.add(*rb);
                if (auto* col = dynamic_cast<Collider*>(c.get())) w.add(*col);
            }
        });
    }
    return *g_world;
}

void Physics::uninstall() {
    if (!g_world) return;
    // Unregister first: the frame loop's raw pointer would dangle once the world is reset.
    FrameLoop::removeSystem(g_world.get());
    g_world.reset();
}

PhysicsWorld* Physics::world() { return g_world.get(); }

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           bool hitTriggers, int layerMask) {
    if (!installed("raycast")) return std::nullopt;
    float length = glm::length(direction);
    // One sum covers three coordinates: a NaN or infinity in any of them leaves it non-finite, and
    // opposite infinities add up to NaN.
    bool finite = std::isfinite(origin.x + origin.y + origin.z) && std::isfinite(length);
    // An infinite maxDistance passes, to be capped below; only NaN is refused.
    if (!finite || length < 1e-6f || std::isnan(maxDistance)) {
        Log::errorOnce(
            "physics: raycast needs a finite origin, a direction that is not zero and a distance; it hits nothing");
        return std::nullopt;
    }
    if (maxDistance <= 0) return std::nullopt;
    // The grid wants a unit direction, so maxDistance stays in metres: direction (0, 0, 2) with
    // maxDistance 5 reaches 5 m, not 10.
    return g_world->detail().raycast(origin, direction / length, std::fmin(maxDistance, kLongestRay), hitTriggers,
                                     layerMask);
}

std::vector<Handle<Collider>> Physics::overlapSphere(const glm::vec3& center, float radius, bool hitTriggers,
                                                     int layerMask) {
    if (!installed("overlapSphere")) return {};
    if (!std::isfinite(center.x + center.y + center.z) || !std::isfinite(radius) || radius < 0) {
        Log::errorOnce("physics: overlapSphere needs a finite centre and a radius of zero or more; it finds nothing");
        return {};
    }
    // A radius of zero is valid and becomes 0.0001 m, so the sphere keeps some size.
    return g_world->detail().overlapSphere(center, std::fmax(radius, 1e-4f), hitTriggers, layerMask);
}

BUSLINE_JOIN_RUNTIME(Service::Physics, &Physics::uninstall, nullptr)

}  // namespace engine
