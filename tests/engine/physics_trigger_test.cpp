// Trigger messages over fixed steps: enter, a stay every step, exit; and exits when a collider goes away.
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Each test builds a small scene with a zone box at the origin and a visitor collider, hands it to
// SceneManager::adopt and runs a counted number of fixed steps. ContactListener components write
// what they receive into one shared record as "step receiver what other", and the tests compare
// that record line by line, so order and repetition count as much as content. The step number
// keeps counting through a test even when the record is cleared between phases. Two parameterised
// suites cover passing through the zone and losing it; the single tests cover messages that change
// the scene, disabled listeners, a scene change and late installation.
enum class Motion { Transform, KinematicBody, DynamicBody };

// One way for the visitor to cross the zone, which is a box in every case. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores. Each
// listed case sets at least one of the two trigger flags, since the expected messages are those of
// a trigger contact.
struct PassCase {
    const char* name;
    Shape shape;
    bool visitorTrigger;
    bool zoneTrigger;
    Motion motion;
};

struct TriggerPass : PhysicsTest, testing::WithParamInterface<PassCase> {};

// The visitor starts at x = -3 and moves 0.5 m a step; it is half a metre across and the zone two, so the two
// overlap after steps 4 to 8 (x = -1 ... 1) and part at step 9.
TEST_P(TriggerPass, EntersStaysEveryStepAndExitsInStepOrder) {
    const PassCase& c = GetParam();
    auto scene = std::make_unique<Scene>("pass");
    Object& zone = withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, c.zoneTrigger);
    zone.addComponent<ContactListener>();
    Object& visitor = withCollider(*scene, "Visitor", c.shape, {-3, 0, 0}, 0.5f, c.visitorTrigger);
    visitor.addComponent<ContactListener>();
    // 25 m/s over a fixed step of 0.02 s gives the 0.5 m a step that the expected step numbers
    // rest on. Change either and steps 4 and 9 below move too.
    const glm::vec3 speed(25, 0, 0);
    // Stays null unless the visitor is a dynamic body, which is how the later velocity call is
    // skipped for the two kinds driven by a Mover.
    Rigidbody* rb = nullptr;
    if (c.motion == Motion::Transform) visitor.addComponent<Mover>().velocity = speed;
    if (c.motion == Motion::KinematicBody) {
        // A kinematic body is not driven by forces, so it still needs the Mover to carry it
        // across.
        visitor.addComponent<Rigidbody>().isKinematic = true;
        visitor.addComponent<Mover>().velocity = speed;
    }
    if (c.motion == Motion::DynamicBody) {
        rb = &visitor.addComponent<Rigidbody>();
        // Without gravity the dynamic visitor keeps to the same straight line along x as the moved
        // ones, so one list of expected messages fits all cases.
        rb->useGravity = false;
    }
    // Only ownership moves here; the Scene object stays where it is, so the references and the
    // body pointer taken above remain usable afterwards.
    SceneManager::adopt(std::move(scene));
    if (rb) rb->setVelocity(speed);

    // Two steps more than the exit needs, so that a late or repeated message after step 9 would
    // show up as an extra line.
    steps(11);

    std::vector<std::string> expected;
    // Adds the pair of lines for one event. The zone's line comes first, so the order of delivery
    // within a step is checked as well.
    auto both = [&](int step, const std::string& what) {
        expected.push_back(std::to_string(step) + " Zone " + what + " Visitor");
        expected.push_back(std::to_string(step) + " Visitor " + what + " Zone");
    };
    // The half widths add up to 1 + 0.25 = 1.25 m. After step 3 the visitor is at x = -1.5 and
    // still outside, after step 4 at -1.0 and inside. The entering step also brings the first
    // stay, and the exit step brings none, which makes 2 + 10 + 2 = 14 lines.
    both(4, "enter");
    for (int step = 4; step <= 8; ++step) both(step, "stay");
    both(9, "exit");
    EXPECT_EQ(heard(), expected);
    // Ending at x = 2.5 shows that the contact neither stopped nor slowed the visitor, even where
    // one of the two colliders is solid.
    EXPECT_NEAR(visitor.transform().position().x, -3 + 11 * 0.5f, 1e-3f);
}

// All five cases must give the same messages. The first two have no Rigidbody on either object,
// and in the second only the visitor is a trigger, so a trigger on either side has to be enough.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPass,
    testing::Values(PassCase{"SphereTriggerThroughTriggerZone", Shape::Sphere, true, true, Motion::Transform},
                    PassCase{"BoxTriggerThroughSolidBox", Shape::Box, true, false, Motion::Transform},
                    PassCase{"KinematicCapsuleThroughTriggerZone", Shape::Capsule, false, true, Motion::KinematicBody},
                    PassCase{"DynamicSphereThroughTriggerZone", Shape::Sphere, false, true, Motion::DynamicBody},
                    PassCase{"DynamicBoxTriggerThroughTriggerZone", Shape::Box, true, true, Motion::DynamicBody}),
    [](const testing::TestParamInfo<PassCase>& i) { return std::string(i.param.name); });

// ---- a zone going away while a visitor is inside ------------------------------------------------------------

enum class Leave { DeactivateZone, DeactivateParent, DisableCollider, DestroyZone, DestroyCollider };

// One way to take the zone away and what each side must hear afterwards. An empty list is a
// requirement too: that side must hear nothing.
struct LeaveCase {
    const char* name;
    Leave how;
    std::vector<std::string> visitorHears;  // from step 4 on
    std::vector<std::string> zoneHears;     // from step 4 on
};

struct ZoneGoesAway : PhysicsTest, testing::WithParamInterface<LeaveCase> {};

TEST_P(ZoneGoesAway, EndsTheContactWithAnExitToWhoeverStillListens) {
    const LeaveCase& c = GetParam();
    auto scene = std::make_unique<Scene>("leave");
    Object& area = scene->createObject("Area");
    // The zone hangs under the area, so that one case can switch it off through its parent without
    // touching the zone itself.
    Object& zone = withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true, &area);
    zone.addComponent<ContactListener>();
    withCollider(*scene, "Visitor", Shape::Sphere, {0, 0, 0}, 0.5f, false).addComponent<ContactListener>();
    // The local pointer is empty after the move, so the returned reference is what the destroy
    // calls below go through.
    Scene& s = SceneManager::adopt(std::move(scene));
    steps(3);
    ASSERT_EQ(heardBy("Visitor").size(), 4u);  // entered at step 1, stayed steps 1 to 3
    // Drops the lines of steps 1 to 3, so the comparison starts with the first step after the
    // change.
    heard().clear();

    switch (c.how) {
        case Leave::DeactivateZone:
            zone.setActive(false);
            break;
        case Leave::DeactivateParent:
            area.setActive(false);
            break;
        case Leave::DisableCollider:
            // Only the collider goes off. The zone's listener stays active, which is why this case
            // expects the zone to hear the exit while the deactivated zone hears nothing.
            zone.getComponent<Collider>()->setEnabled(false);
            break;
        case Leave::DestroyZone:
            s.destroy(zone);
            break;
        case Leave::DestroyCollider:
            // Takes the collider but keeps the object and its listener, so the zone hears its own
            // exit here and not when the whole object is destroyed.
            s.destroy(*zone.getComponent<Collider>());
            break;
    }
    // The exit belongs to step 4; steps 5 and 6 must stay silent, which a repeated exit or a
    // leftover contact would break.
    steps(3);

    EXPECT_EQ(heardBy("Visitor"), c.visitorHears);
    EXPECT_EQ(heardBy("Zone"), c.zoneHears);
    EXPECT_EQ(Physics::world()->contactCount(), 0u);
}

// Deactivation ends the contact at the next step; destruction at the end of the frame, after that step's stay.
INSTANTIATE_TEST_SUITE_P(
    Physics, ZoneGoesAway,
    testing::Values(
        LeaveCase{"DeactivateZone", Leave::DeactivateZone, {"4 Visitor exit Zone"}, {}},
        LeaveCase{"DeactivateParent", Leave::DeactivateParent, {"4 Visitor exit Zone"}, {}},
        LeaveCase{"DisableCollider", Leave::DisableCollider, {"4 Visitor exit Zone"}, {"4 Zone exit Visitor"}},
        LeaveCase{
            "DestroyZone", Leave::DestroyZone, {"4 Visitor stay Zone", "4 Visitor exit Zone"}, {"4 Zone stay Visitor"}},
        LeaveCase{"DestroyCollider",
                  Leave::DestroyCollider,
                  {"4 Visitor stay Zone", "4 Visitor exit Zone"},
                  {"4 Zone stay Visitor", "4 Zone exit Visitor"}}),
    [](const testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

struct TriggerTest : PhysicsTest {};

TEST_F(TriggerTest, ZoneHiddenByItsEnterMessageSendsItsExitInTheSameStepAndIsEnteredAgainWhenShown) {
    auto scene = std::make_unique<Scene>("once");
    Object& zone = withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true);
    zone.addComponent<ContactListener>();
    Object& visitor = withCollider(*scene, "Visitor", Shape::Sphere, {0, 0, 0}, 0.5f, false);
    // The visitor's listener switches the zone off from inside its enter message. The zone has had
    // its own enter by then, so what remains of step 1 is the visitor's exit, with no stay for
    // either.
    visitor.addComponent<ContactListener>().deactivateOnEnter = &zone;
    SceneManager::adopt(std::move(scene));
    steps(2);
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"1 Zone enter Visitor", "1 Visitor enter Zone", "1 Visitor exit Zone"}));

    heard().clear();
    // Must be cleared before the zone is shown, or the new enter would hide it again at once.
    visitor.getComponent<ContactListener>()->deactivateOnEnter = nullptr;
    zone.setActive(true);
    steps(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"3 Zone enter Visitor", "3 Visitor enter Zone", "3 Zone stay Visitor",
                                                 "3 Visitor stay Zone"}));
}

TEST_F(TriggerTest, DisabledComponentsHearNothingWhileTheirCollidersStillMeet) {
    auto scene = std::make_unique<Scene>("quiet");
    withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true);
    Object& visitor = withCollider(*scene, "Visitor", Shape::Sphere, {0, 0, 0}, 0.5f, false);
    // This switches off the listener, not the collider, so the contact is still tracked and
    // counted while nothing is recorded. The zone has no listener, which leaves the visitor's
    // lines as the only possible ones.
    visitor.addComponent<ContactListener>().setEnabled(false);
    SceneManager::adopt(std::move(scene));
    steps(2);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(Physics::world()->contactCount(), 1u);
    visitor.getComponent<ContactListener>()->setEnabled(true);
    steps(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"3 Visitor stay Zone"}));  // no second enter: the contact never ended
}

TEST_F(TriggerTest, EndingTheSceneSendsNoMessages) {
    auto scene = std::make_unique<Scene>("end");
    withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true).addComponent<ContactListener>();
    withCollider(*scene, "Visitor", Shape::Sphere, {0, 0, 0}, 0.5f, false).addComponent<ContactListener>();
    SceneManager::adopt(std::move(scene));
    steps(1);
    heard().clear();
    // Adopting an empty scene ends the first one while its two colliders still overlap. Neither
    // listener may get an exit for that, and the world must hold no collider afterwards.
    SceneManager::adopt(std::make_unique<Scene>("next"));
    steps(1);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(Physics::world()->colliderCount(), 0u);
}

TEST_F(TriggerTest, InstallingDuringASceneTakesInWhatIsAlreadyActive) {
    // Physics is taken out before the scene is adopted, so both colliders become active with no
    // world to register in. The step without physics still counts, so the first messages after
    // installing carry the number 2.
    Physics::uninstall();
    auto scene = std::make_unique<Scene>("late");
    withCollider(*scene, "Zone", Shape::Box, {0, 0, 0}, 2.0f, true);
    withCollider(*scene, "Visitor", Shape::Sphere, {0, 0, 0}, 0.5f, false).addComponent<ContactListener>();
    SceneManager::adopt(std::move(scene));
    steps(1);
    EXPECT_TRUE(heard().empty());
    Physics::install();
    steps(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"2 Visitor enter Zone", "2 Visitor stay Zone"}));
}

}  // namespace
