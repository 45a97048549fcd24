// Shared by the physics tests: small scenes built in code, a listener that writes down every contact message
// with the fixed step it arrived in, and a mover that pushes its object along at a steady speed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/physics/contact.h"
#include "support/engine_test.h"

namespace physics_test {

/// Every message heard since the test began: "<step> <listener's object> <message> <other>[(<its body's object>)]".
std::vector<std::string>& heard();
/// The messages heard by the listeners on one object.
std::vector<std::string> heardBy(const std::string& objectName);

class ContactListener : public engine::Component {
    BUSLINE_COMPONENT(ContactListener)
public:
    engine::ObjectRef deactivateOnEnter;  ///< hidden from inside the enter message, as a one-shot zone is
    engine::Collision lastCollision;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onCollisionExit(const engine::Collision& c) override;

private:
    void note(const std::string& what, const engine::Collider& other);
};

class Mover : public engine::Component {
    BUSLINE_COMPONENT(Mover)
public:
    glm::vec3 velocity{0.0f};  ///< m/s, applied every fixed step
    void fixedUpdate() override;
};

enum class Shape { Box, Sphere, Capsule };

/// An object at `position` with a collider whose extent along X is `size`/2 either side (a capsule stands along Y).
engine::Object& withCollider(engine::Scene& s, const std::string& name, Shape shape, const glm::vec3& position,
                             float size, bool trigger, engine::Object* parent = nullptr);

struct PhysicsTest : testsupport::EngineTest {
    void SetUp() override;
    /// Runs fixed steps of 0.02 s, one per frame.
    static void steps(int n);
};

}  // namespace physics_test
