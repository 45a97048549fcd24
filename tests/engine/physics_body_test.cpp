// Rigid bodies: child colliders belong to the body, falling and resting, the kinematic switch, constraints,
// moves made by code, and the velocity a collider reports.
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Steps small physics scenes and checks which colliders count as one body, how bodies fall, rest,
// freeze or follow their transform, and what velocities are reported. A test builds its scene with
// withCollider, hands it to SceneManager::adopt and advances it with steps(n). Results are then
// read from the transforms and bodies, or from the message list behind heard(), where the first
// step of a test is numbered 1. Expected distances follow from speed times 0.02 s times the number
// of steps.
struct BodyTest : PhysicsTest {};

TEST_F(BodyTest, MessagesOfAChildColliderAlsoReachTheObjectOwningTheBody) {
    auto scene = std::make_unique<Scene>("bus");
    withCollider(*scene, "Zone", Shape::Box, {0, 0, 10}, 2.0f, true).addComponent<ContactListener>();
    Object& bus = scene->createObject("Bus");
    bus.addComponent<Rigidbody>().isKinematic = true;
    bus.addComponent<Mover>().velocity = {0, 0, 50};  // 1 m a step: the sensor meets the zone at step 9
    bus.addComponent<ContactListener>();
    withCollider(*scene, "Sensor", Shape::Box, {0, 0, 0}, 1.0f, true, &bus).addComponent<ContactListener>();
    // The sensor and the body overlap each other all along: colliders of one body never meet.
    withCollider(*scene, "Body", Shape::Box, {0, 0, -3}, 1.0f, false, &bus);
    SceneManager::adopt(std::move(scene));
    // The zone's near face is at z = 9. The sensor's front face starts at 0.5, so it stands at 8.5
    // after step 8 and at 9.5 after step 9.
    steps(9);

    // Enter and the first stay arrive in the same step. The bus has no collider of its own, yet
    // its listener hears what its sensor child meets.
    EXPECT_EQ(heard(), (std::vector<std::string>{"9 Zone enter Sensor(Bus)", "9 Sensor enter Zone", "9 Bus enter Zone",
                                                 "9 Zone stay Sensor(Bus)", "9 Sensor stay Zone", "9 Bus stay Zone"}));
    heard().clear();
    steps(3);  // step 12: the body, three metres behind, reaches the zone too
    EXPECT_EQ(heardBy("Bus").back(), "12 Bus stay Zone");
    EXPECT_EQ(heardBy("Zone").back(), "12 Zone stay Body(Bus)");
}

TEST_F(BodyTest, ColliderCarriedUnderABodyBecomesPartOfItUntilLetGo) {
    auto scene = std::make_unique<Scene>("board");
    Object& bus = scene->createObject("Bus");
    bus.addComponent<Rigidbody>().isKinematic = true;
    bus.addComponent<ContactListener>();
    // The door reaches 2 m each way, so the rider at x = 1 is inside it from the start. The door
    // has no listener; the bus hears on its behalf.
    withCollider(*scene, "Door", Shape::Box, {0, 0, 0}, 4.0f, true, &bus);
    Object& rider = withCollider(*scene, "Rider", Shape::Sphere, {1, 0, 0}, 0.5f, false);
    SceneManager::adopt(std::move(scene));
    steps(2);
    // Drops the enter and stay messages of the first two steps, leaving only what the change of
    // parent causes.
    heard().clear();

    rider.setParent(&bus);
    steps(1);
    // The rider is already named with its new body, so the exit is sent after the collider has
    // joined the bus.
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"3 Bus exit Rider(Bus)"}));  // one body now: it no longer meets the door
    EXPECT_EQ(rider.getComponent<Collider>()->attachedRigidbody(), bus.getComponent<Rigidbody>());

    heard().clear();
    rider.setParent(nullptr);
    steps(1);
    // Letting go counts as a new meeting, with enter and stay in one step, and the rider is again
    // named without a body.
    EXPECT_EQ(heard(), (std::vector<std::string>{"4 Bus enter Rider", "4 Bus stay Rider"}));
    EXPECT_EQ(rider.getComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, DynamicBodyFallingOntoAStaticBoxCollidesOnceAndComesToRest) {
    auto scene = std::make_unique<Scene>("fall");
    Object& ground = withCollider(*scene, "Ground", Shape::Box, {0, -0.5f, 0}, 1.0f, false);
    // Replaces the cube with a 10 by 1 by 10 slab. Its centre is at y = -0.5, so its top face lies
    // at y = 0.
    ground.getComponent<BoxCollider>()->size = {10, 1, 10};
    ground.addComponent<ContactListener>();
    Object& ball = withCollider(*scene, "Ball", Shape::Sphere, {0, 3, 0}, 1.0f, false);
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    ContactListener& ears = ball.addComponent<ContactListener>();
    SceneManager::adopt(std::move(scene));
    // Three seconds of simulation: the fall ends after about 36 steps, and the rest is time to
    // settle.
    steps(150);

    std::vector<std::string> all = heard();
    ASSERT_EQ(all.size(), 2u);  // one enter each side, no exit while it rests
    // stoi reads the leading step number and stops at the space. The exact landing step is not
    // fixed, so both messages are compared with the one found here.
    int step = std::stoi(all[0]);
    EXPECT_GT(step, 20);  // 2.5 m of free fall take about 0.7 s
    EXPECT_LT(step, 45);
    EXPECT_EQ(all[0], std::to_string(step) + " Ground hit Ball");
    EXPECT_EQ(all[1], std::to_string(step) + " Ball hit Ground");
    EXPECT_EQ(ears.lastCollision.object.get(), &ground);
    EXPECT_NEAR(ears.lastCollision.normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(ears.lastCollision.point.y, 0.0f, 0.15f);   // where it first sank in, up to one step's fall deep
    EXPECT_NEAR(ears.lastCollision.point.x, 0.0f, 1e-3f);
    // At rest the centre is one radius, 0.5, above the ground's top face.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(BodyTest, KinematicSwitchStopsTheFallAndFollowsTheTransformUntilSwitchedBack) {
    auto scene = std::make_unique<Scene>("switch");
    Object& ball = withCollider(*scene, "Ball", Shape::Sphere, {0, 10, 0}, 1.0f, false);
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    SceneManager::adopt(std::move(scene));
    steps(10);
    // Ten steps of gravity give about 9.81 * 0.2 = 1.96 m/s downward.
    EXPECT_LT(rb.velocity().y, -1.5f);

    rb.isKinematic = true;
    steps(1);
    // Read after a step has run with the switch on, so this is the height the body must keep.
    float held = ball.transform().position().y;
    Mover& mover = ball.addComponent<Mover>();
    mover.velocity = {5, 0, 0};
    steps(5);
    EXPECT_FLOAT_EQ(ball.transform().position().y, held);
    // Five steps at 5 m/s: 5 * 5 * 0.02 = 0.5 m.
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);  // a kinematic body's velocity is the motion of its transform
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-3f);

    // The mover must stop first, or it would go on shifting the transform of the body that is now
    // dynamic.
    mover.setEnabled(false);
    rb.isKinematic = false;
    steps(1);
    // One step of gravity alone, about -0.196 m/s. Neither the speed of the first fall nor the
    // mover's 5 m/s is carried over.
    EXPECT_NEAR(rb.velocity().y, -9.81f * Time::fixedDeltaTime, 1e-3f);  // falls again, from rest
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-3f);
    EXPECT_LT(ball.transform().position().y, held);
}

TEST_F(BodyTest, FrozenAxesHoldUntilTheConstraintsAreCleared) {
    auto scene = std::make_unique<Scene>("frozen");
    Object& ball = withCollider(*scene, "Ball", Shape::Sphere, {0, 10, 0}, 1.0f, false);
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    rb.constraints.freezePositionY = true;
    SceneManager::adopt(std::move(scene));
    // The upward part, 4 m/s, must have no effect: unfrozen, it would change the height within
    // these ten steps. Along X the ball covers 3 * 10 * 0.02 = 0.6 m.
    rb.setVelocity({3, 4, 0});
    steps(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
    EXPECT_NEAR(ball.transform().position().x, 3 * 10 * Time::fixedDeltaTime, 1e-3f);
    EXPECT_EQ(rb.velocity().y, 0.0f);

    // An empty value releases every axis at once, and gravity lowers the ball within the next
    // step.
    rb.constraints = {};
    steps(1);
    EXPECT_LT(ball.transform().position().y, 10.0f);
}

TEST_F(BodyTest, CodeMovingADynamicBodyPutsItThere) {
    auto scene = std::make_unique<Scene>("teleport");
    Object& ball = withCollider(*scene, "Ball", Shape::Sphere, {0, 0, 0}, 1.0f, false);
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    // Without gravity, height and speed change only through what the test sets.
    rb.useGravity = false;
    SceneManager::adopt(std::move(scene));
    rb.setVelocity({1, 0, 0});
    steps(2);
    // Written to the transform and not to the body; the next step must take this position over and
    // then add its own motion of 0.02 m.
    ball.transform().localPosition = {20, 5, 0};
    steps(1);
    EXPECT_NEAR(ball.transform().position().x, 20 + 1 * Time::fixedDeltaTime, 1e-4f);  // it keeps its velocity
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicBodiesAloneReportTheirMotionAndADynamicBodyJoiningLaterStartsFromRest) {
    auto scene = std::make_unique<Scene>("kinematic only");
    Object& train = withCollider(*scene, "Train", Shape::Box, {0, 0, 0}, 2.0f, false);
    Rigidbody& rb = train.addComponent<Rigidbody>();
    rb.isKinematic = true;
    Mover& mover = train.addComponent<Mover>();
    mover.velocity = {0, 0, 12};
    Object& post = withCollider(*scene, "Post", Shape::Sphere, {5, 0, 0}, 1.0f, false);
    Scene& live = SceneManager::adopt(std::move(scene));
    // The train covers 20 * 0.02 * 12 = 4.8 m, motion that the ball added later must not receive.
    steps(20);
    auto near = [](const glm::vec3& v, const glm::vec3& expected) { return glm::length(v - expected) < 1e-3f; };
    EXPECT_TRUE(near(rb.velocity(), {0, 0, 12}));
    EXPECT_TRUE(near(train.getComponent<Collider>()->velocity(), {0, 0, 12}));
    EXPECT_TRUE(near(post.getComponent<Collider>()->velocity(), {0, 0, 0}));

    // The train stops; a ball then appears touching its front. All the train's motion so far must not reach the
    // ball as a push.
    mover.setEnabled(false);
    // A kinematic velocity describes the last step, so one step without the mover brings it to
    // zero.
    steps(1);
    EXPECT_TRUE(near(rb.velocity(), {0, 0, 0}));
    // Half the train's length, 1, plus the ball's radius, 0.5, makes the two surfaces just touch.
    glm::vec3 front = train.transform().position() + glm::vec3(0, 0, 1.5f);
    // Goes into the adopted scene through the reference, since the unique_ptr was moved from.
    Object& ball = withCollider(live, "Ball", Shape::Sphere, front, 1.0f, false);
    Rigidbody& ballBody = ball.addComponent<Rigidbody>();
    ballBody.useGravity = false;
    steps(1);
    EXPECT_TRUE(near(rb.velocity(), {0, 0, 0}));
    // The bound leaves room for a small contact correction but lies far below the train's former
    // 12 m/s.
    EXPECT_LT(glm::length(ballBody.velocity()), 0.5f);
}

TEST_F(BodyTest, ColliderVelocityIsTheMotionOfItsCentreOverTheLastStep) {
    auto scene = std::make_unique<Scene>("speeds");
    Object& train = withCollider(*scene, "Train", Shape::Box, {0, 0, 0}, 2.0f, true);
    // The train has no Rigidbody, so its collider's velocity has to come from the transform's
    // motion.
    train.addComponent<Mover>().velocity = {0, 0, 12};
    Object& wagon = withCollider(*scene, "Wagon", Shape::Box, {0, 0, -5}, 2.0f, false, &train);
    Object& post = withCollider(*scene, "Post", Shape::Sphere, {5, 0, 0}, 1.0f, false);
    Object& ball = withCollider(*scene, "Ball", Shape::Sphere, {-5, 0, 0}, 1.0f, false);
    ball.addComponent<Rigidbody>().useGravity = false;
    SceneManager::adopt(std::move(scene));
    ball.getComponent<Rigidbody>()->setVelocity({-2, 0, 0});
    // Before the first step there is no motion to report, even though the mover already has a
    // speed.
    EXPECT_EQ(train.getComponent<Collider>()->velocity(), glm::vec3(0.0f));
    steps(3);

    auto near = [](const glm::vec3& v, const glm::vec3& expected) { return glm::length(v - expected) < 1e-3f; };
    EXPECT_TRUE(near(train.getComponent<Collider>()->velocity(), {0, 0, 12}));
    EXPECT_TRUE(near(wagon.getComponent<Collider>()->velocity(), {0, 0, 12}));  // carried by its parent
    EXPECT_TRUE(near(post.getComponent<Collider>()->velocity(), {0, 0, 0}));
    EXPECT_TRUE(near(ball.getComponent<Collider>()->velocity(), {-2, 0, 0}));
}

}  // namespace
