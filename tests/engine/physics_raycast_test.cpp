// Ray casts and overlap queries: the first collider along the ray, triggers only when asked, the object that
// owns the struck collider's body, and misuse reported without a hit.
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

// Along +Z: a trigger zone at 5, a wall at 10, a car whose body is a child collider at 15; a post off to the side;
// far out, a box turned 45 degrees at x = 40 and a ball at z = -60, several grid cells away.
struct RaycastTest : PhysicsTest {
    // The base SetUp comes first because it installs the physics. The boxes along +Z are 2 m wide,
    // so their near faces are at 4, 9 and 14, the distances used in the tests below.
    void SetUp() override {
        PhysicsTest::SetUp();
        auto scene = std::make_unique<Scene>("rays");
        withCollider(*scene, "Zone", Shape::Box, {0, 0, 5}, 2.0f, true);
        withCollider(*scene, "Wall", Shape::Box, {0, 0, 10}, 2.0f, false);
        // The body sits on this object and the collider on its child, which makes the struck
        // object and its owner differ.
        Object& car = scene->createObject("Car");
        car.transform().localPosition = {0, 0, 15};
        car.addComponent<Rigidbody>().isKinematic = true;
        withCollider(*scene, "CarBody", Shape::Box, {0, 0, 0}, 2.0f, false, &car);
        // Radius 0.5 and height 4: the near side is at x = 2.5, the top at y = 2, and the upper
        // cap is centred at y = 1.5.
        withCollider(*scene, "Post", Shape::Capsule, {3, 0, 0}, 1.0f, false);
        withCollider(*scene, "Turned", Shape::Box, {40, 0, 0}, 2.0f, false).transform().setEulerAngles({0, 45, 0});
        withCollider(*scene, "Ball", Shape::Sphere, {0, 0, -60}, 2.0f, false);
        SceneManager::adopt(std::move(scene));
        steps(1);  // queries see colliders where the last step left them
    }
};

// One ray and its expected hit. The owner differs from the object only where the body is on a
// parent; for a miss, the fields after object are not read.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    bool hitTriggers;
    const char* object;  // nullptr: no hit
    const char* owner;
    float distance;
    glm::vec3 normal;
};

struct Rays : RaycastTest, testing::WithParamInterface<RayCase> {};

TEST_P(Rays, HitTheFirstColliderAlongTheRay) {
    const RayCase& c = GetParam();
    std::optional<RaycastHit> hit = Physics::raycast(c.origin, c.direction, c.maxDistance, c.hitTriggers);
    if (!c.object) {
        // The streamed name is evaluated only if the expectation fails, and then a hit exists to
        // be dereferenced.
        EXPECT_FALSE(hit) << hit->object->name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.object);
    EXPECT_EQ(hit->collider->object().name(), c.object);
    EXPECT_EQ(hit->owner->name(), c.owner);
    // A body is expected exactly when owner and object differ. That holds in this scene because
    // its only Rigidbody is on the parent of a collider.
    EXPECT_EQ(hit->rigidbody.get() != nullptr, std::string(c.owner) != c.object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
    // The direction is normalised here too, so a row with a direction of length 7 still gives its
    // distance in metres.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
}

// A ray starting inside the wall ignores it and meets the car at 14, a distance of 4 from z = 10.
// The turned box has its corner sqrt(2) before its centre, and at z = -0.8 the slanted face lies
// 0.8 further back, hence 40 - (sqrt(2) - 0.8). Over the post, 0.3 off centre, the cap rises
// sqrt(0.25 - 0.09) = 0.4 above y = 1.5, so the ray stops at 1.9 after 8.1 m with normal (0, 0.4 /
// 0.5, 0.3 / 0.5).
INSTANTIATE_TEST_SUITE_P(
    Physics, Rays,
    testing::Values(
        RayCase{"PassesTheTriggerToTheWall", {0, 0, 0}, {0, 0, 1}, 100, false, "Wall", "Wall", 9, {0, 0, -1}},
        RayCase{"StopsAtTheTriggerWhenAsked", {0, 0, 0}, {0, 0, 1}, 100, true, "Zone", "Zone", 4, {0, 0, -1}},
        RayCase{"LongDirectionIsNormalised", {0, 0, 0}, {0, 0, 7}, 100, false, "Wall", "Wall", 9, {0, 0, -1}},
        RayCase{"EndsShortOfTheWall", {0, 0, 0}, {0, 0, 1}, 8.9f, false, nullptr, nullptr, 0, {}},
        RayCase{"StartsInsideTheWallAndHitsTheCar", {0, 0, 10}, {0, 0, 1}, 100, false, "CarBody", "Car", 4, {0, 0, -1}},
        RayCase{"EndlessRayFromBehind",
                {0, 0, 30},
                {0, 0, -1},
                std::numeric_limits<float>::infinity(),
                false,
                "CarBody",
                "Car",
                14,
                {0, 0, 1}},
        RayCase{"SideRayHitsThePost", {0, 0, 0}, {1, 0, 0}, 10, false, "Post", "Post", 2.5f, {-1, 0, 0}},
        RayCase{"RayIntoEmptySpace", {0, 0, 0}, {0, 1, 0}, 100, true, nullptr, nullptr, 0, {}},
        RayCase{"TurnedBoxOnItsSlantedFace",
                {0, 0, -0.8f},
                {1, 0, 0},
                100,
                false,
                "Turned",
                "Turned",
                40 - (std::sqrt(2.0f) - 0.8f),
                {-0.70710678f, 0, -0.70710678f}},
        RayCase{"BallSeveralCellsAway", {0, 0, 0}, {0, 0, -1}, 100, false, "Ball", "Ball", 59, {0, 0, 1}},
        RayCase{"PostTopFromAbove", {3, 10, 0}, {0, -1, 0}, 20, false, "Post", "Post", 8, {0, 1, 0}},
        RayCase{"PostCapOffCentre", {3, 10, 0.3f}, {0, -1, 0}, 20, false, "Post", "Post", 8.1f, {0, 0.8f, 0.6f}}),
    [](const testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

TEST_F(RaycastTest, RaysFollowWhatMovedAtTheLastStep) {
    Object* wall = SceneManager::active()->find("/Wall");
    // Moves the wall behind the car, so the first collider on the ray changes once a step has run.
    wall->transform().localPosition = {0, 0, 20};
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->object.get(), wall);  // not synced yet
    steps(1);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->object->name(), "CarBody");
}

TEST_F(RaycastTest, HitRecordReadsEmptyOnceItsColliderIsGone) {
    // A copy that outlives the wall; its handles must turn empty by themselves.
    RaycastHit hit = *Physics::raycast({0, 0, 0}, {0, 0, 1}, 100);
    SceneManager::active()->destroy(*hit.object);
    // Destruction waits for the end of the frame, so one has to run before the handles are read.
    steps(1);
    EXPECT_FALSE(hit.collider);
    EXPECT_FALSE(hit.object);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->object->name(), "CarBody");
}

TEST_F(RaycastTest, OverlapSphereFindsTheCollidersItTouches) {
    auto names = [](const std::vector<Handle<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) out.push_back(c->object().name());
        return out;
    };
    // The sphere covers z from 5.5 to 9.5 and cuts into both the zone, 4 to 6, and the wall, 9 to
    // 11. The zone is left out unless triggers are requested.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 7.5f}, 2.0f)), (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 7.5f}, 2.0f, true)), (std::vector<std::string>{"Zone", "Wall"}));
    EXPECT_TRUE(Physics::overlapSphere({0, 50, 0}, 1.0f, true).empty());
}

TEST_F(RaycastTest, BadRaysAreReportedAndHitNothing) {
    // Removes anything logged during SetUp, so the first diagnostic below comes from these casts.
    Log::clear();
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 100));
    // NaN and negative lengths are refused, while an infinite length is valid, as the endless ray
    // above shows.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, -1));
    EXPECT_FALSE(Physics::raycast({std::nanf(""), 0, 0}, {0, 0, 1}, 100));
    ASSERT_FALSE(Log::diagnostics().empty());
    EXPECT_NE(Log::diagnostics().front().find("raycast"), std::string::npos);
}

}  // namespace
