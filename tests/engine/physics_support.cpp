// Helpers of the physics tests.
#include "physics_support.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"

using namespace engine;

namespace physics_test {

// Builds collider scenes, steps them and keeps a written record of contact messages.
// PhysicsTest::SetUp installs the physics and empties the record, withCollider creates the
// objects, and steps drives the frame loop. The ContactListener callbacks pass through note, which
// appends one line to the static vector returned here; heardBy filters that same vector. Tests
// share it, so it must be cleared between them.
std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

std::vector<std::string> heardBy(const std::string& objectName) {
    std::vector<std::string> out;
    for (const std::string& line : heard()) {
        // Skips the step number. The comparison includes the space after the name, so "Bus" does
        // not match a longer name such as "Bus2".
        size_t a = line.find(' ') + 1;
        if (line.compare(a, objectName.size() + 1, objectName + " ") == 0) out.push_back(line);
    }
    return out;
}

void ContactListener::describe(TypeBuilder<ContactListener>& t) {
    t.field("deactivateOnEnter", &ContactListener::deactivateOnEnter);
}
BUSLINE_REGISTER(ContactListener)

void ContactListener::note(const std::string& what, const Collider& other) {
    std::string name = other.object().name();
    // The body's object is added only when it is not the collider's own, giving "Sensor(Bus)" but
    // plain "Ball".
    if (Rigidbody* rb = other.attachedRigidbody(); rb && &rb->object() != &other.object())
        name += "(" + rb->object().name() + ")";
    // The frame count serves as the step number only because steps runs one fixed step per frame.
    heard().push_back(std::to_string(Time::frameCount()) + " " + object().name() + " " + what + " " + name);
}

void ContactListener::onTriggerEnter(Collider& other) {
    // Noted before the deactivation, so enter precedes any message that the deactivation causes.
    note("enter", other);
    if (Object* o = deactivateOnEnter.get()) o->setActive(false);
}
void ContactListener::onTriggerStay(Collider& other) { note("stay", other); }
void ContactListener::onTriggerExit(Collider& other) { note("exit", other); }
void ContactListener::onCollisionEnter(const Collision& c) {
    lastCollision = c;
    note("hit", *c.collider);
}
void ContactListener::onCollisionExit(const Collision& c) { note("unhit", *c.collider); }

void Mover::describe(TypeBuilder<Mover>& t) { t.field("velocity", &Mover::velocity); }
BUSLINE_REGISTER(Mover)

void Mover::fixedUpdate() { object().transform().localPosition += velocity * Time::deltaTime(); }

Object& withCollider(Scene& s, const std::string& name, Shape shape, const glm::vec3& position, float size,
                     bool trigger, Object* parent) {
    Object& o = s.createObject(name, parent);
    o.transform().localPosition = position;
    Collider* c = nullptr;
    switch (shape) {
        case Shape::Box: {
            auto& box = o.addComponent<BoxCollider>();
            box.size = glm::vec3(size);
            c = &box;
            break;
        }
        case Shape::Sphere: {
            auto& ball = o.addComponent<SphereCollider>();
            ball.radius = size / 2;
            c = &ball;
            break;
        }
        case Shape::Capsule: {
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.radius = size / 2;
            // Four times the width, leaving a straight middle part between the round caps.
            capsule.height = 4 * size;
            capsule.direction = 1;
            c = &capsule;
            break;
        }
    }
    // Each Shape value must set c above; a new one without a case would reach this line with a
    // null pointer.
    c->isTrigger = trigger;
    return o;
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    Physics::install();
    heard().clear();
}

void PhysicsTest::steps(int n) {
    // A frame exactly one fixed step long keeps frames and steps in line, which the expected step
    // numbers rely on.
    for (int i = 0; i < n; ++i) FrameLoop::frame(Time::fixedDeltaTime);
}

}  // namespace physics_test
