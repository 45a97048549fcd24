// WalkPace: a walker's clips run in proportion to its speed over the ground while it moves, at their own pace
// standing still, riding in a moving parent or jumping to a new place.
#include "engine/animation/walk_pace.h"

#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/animation/animation.h"
#include "engine/core/scene_check.h"

using namespace engine;

namespace {

struct WalkPaceTest : testsupport::AnimationTest {
    Object* walker = nullptr;
    Object* leg = nullptr;
    Animation* cycle = nullptr;
    void SetUp() override {
        AnimationTest::SetUp();
        walker = &scene().createObject("Walker");
        leg = &scene().createObject("Leg", walker);
        // The leg's X reads the clip's time: it slides a metre a second of the clip.
        cycle = &walker->addComponent<Animation>();
        cycle->clip = asset<AnimationClip>("anims/step.json", R"({ "length": 100,
            "tracks": [ { "path": "Leg", "position": [[0, 0, 0, 0], [100, 100, 0, 0]] } ] })");
        walker->addComponent<WalkPace>().paceSpeed = 1.5f;
    }
    /// Frames of 0.05 s in which the walker moves `step` metres a frame (in its parent's space) before each.
    void walk(int n, glm::vec3 step) {
        for (int i = 0; i < n; ++i) {
            walker->transform().localPosition += step;
            frames(1, 0.05f);
        }
    }
};

}  // namespace

TEST_F(WalkPaceTest, TheRateFollowsTheSpeedWhileMovingAndIsOneStandingStill) {
    const WalkPace& pace = *walker->getComponent<WalkPace>();
    const struct {
        float speed, rate;
    } cases[] = {{0, 1}, {0.01f, 1}, {0.75f, 0.5f}, {1.5f, 1}, {3, 2}, {100, WalkPace::maxRate}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(pace.rateAt(c.speed), c.rate) << c.speed << " m/s";
}

TEST_F(WalkPaceTest, AFastWalkerSwingsFasterAndOneRidingStillAtItsOwnPace) {
    ASSERT_TRUE(cycle->Play());
    auto clipTime = [&] { return leg->transform().localPosition.x; };
    // 3 m/s, twice the pace: after a frame or two to learn the speed, 0.1 s of the clip a frame of 0.05 s.
    walk(3, {0.15f, 0, 0});
    float before = clipTime();
    walk(10, {0.15f, 0, 0});
    EXPECT_NEAR(clipTime() - before, 1.0f, 1e-3f);
    // Slowing to 0.75 m/s: half the pace.
    walk(2, {0.0375f, 0, 0});
    before = clipTime();
    walk(10, {0.0375f, 0, 0});
    EXPECT_NEAR(clipTime() - before, 0.25f, 1e-3f);

    // Seated in a bus at 12 m/s: the bus carries it, its own place keeps still, the clips run at their own pace.
    Object& bus = scene().createObject("Bus");
    walker->setParent(&bus, true);
    auto ride = [&](int n) {
        for (int i = 0; i < n; ++i) {
            bus.transform().localPosition.z += 0.6f;
            frames(1, 0.05f);
        }
    };
    ride(2);
    before = clipTime();
    ride(10);
    EXPECT_NEAR(clipTime() - before, 0.5f, 1e-3f);
}

TEST_F(WalkPaceTest, WithoutAClipPlayerThereIsNothingToPace) {
    Object& lone = scene().createObject("Lone");
    auto& pace = lone.addComponent<WalkPace>();
    pace.paceSpeed = 0;
    SceneCheck check;
    pace.validate(check);
    ASSERT_EQ(check.problems().size(), 2u);
}
