// ChaseCamera: the glide to the move-to target, the look-at and the roll target's up.
#include "packages/splines/chase_camera.h"

#include "engine/core/time.h"
#include "package_fixture.h"

using namespace splines;

namespace {
// Sets a camera up with a spot to glide to and a bus to look at, 10 m ahead of that spot and 4 m
// below it. The scene is not live until a test calls go(), so each test can first change targets
// or smoothing. After that the tests move targets, run frames and compare the camera's position
// and axes with values worked out from the targets.
struct ChaseTest : PackageTest {
    ChaseCamera* cam = nullptr;
    engine::Object* moveTo = nullptr;
    engine::Object* lookAt = nullptr;
    void SetUp() override {
        PackageTest::SetUp();
        cam = &object("Camera").addComponent<ChaseCamera>();
        moveTo = &object("Campos", nullptr, {10, 4, -6});
        lookAt = &object("Bus", nullptr, {10, 0, 4});
        cam->moveToTarget = moveTo;
        cam->lookAtTarget = lookAt;
        cam->smoothTime = 0.3f;
    }
    glm::vec3 camPos() const { return cam->object().transform().position(); }
};
}  // namespace

TEST_F(ChaseTest, GlidesToTheMoveToTargetWithoutOvershootAndKeepsTheLookAtInView) {
    go();
    glm::vec3 target = moveTo->transform().position();
    float gap = glm::length(target - camPos());
    for (int i = 0; i < 120; ++i) {
        frames(1);
        float now = glm::length(target - camPos());
        EXPECT_LE(now, gap + 1e-5f) << i;  // never moves away: no overshoot
        gap = now;
        // Taken from where the camera stands after the frame, so it has to turn after it moves;
        // aiming from the old position would lag behind.
        glm::vec3 toBus = glm::normalize(lookAt->transform().position() - camPos());
        EXPECT_VEC_NEAR(cam->object().transform().forward(), toBus, 1e-4f);
    }
    EXPECT_LT(gap, 0.01f);  // about seven smoothing times
}

TEST_F(ChaseTest, FollowsAMovingTargetAndFreezesWhilePaused) {
    go();
    // Long enough for the initial catch-up to die out, leaving only the steady lag of 10 x 0.3 = 3
    // m.
    for (int i = 0; i < 300; ++i) {
        moveTo->transform().localPosition.z += 10 * kDt;  // a bus at 10 m/s
        frames(1);
    }
    // A critically damped follow trails a steady target by about speed x smoothTime.
    EXPECT_NEAR(glm::length(moveTo->transform().position() - camPos()), 10 * 0.3f, 0.1f);
    engine::Time::setTimeScale(0);
    glm::vec3 held = camPos();
    // A jump this large would show even the slightest follow during the pause.
    moveTo->transform().localPosition.z += 50;
    frames(30);
    EXPECT_VEC_NEAR(camPos(), held, 1e-6f);
}

TEST_F(ChaseTest, SnapsWithoutSmoothingAndTakesTheRollTargetsUp) {
    engine::Object& roll = object("Roll");
    roll.transform().setEulerAngles({0, 0, 30});
    cam->rollTarget = &roll;
    cam->smoothTime = 0;
    go();
    frames(1);
    EXPECT_VEC_NEAR(camPos(), moveTo->transform().position(), 1e-5f);
    glm::vec3 up = cam->object().transform().up();
    glm::vec3 fwd = cam->object().transform().forward();
    // An up axis must be at right angles to the view. The part of the roll target's up that lies
    // along the view is taken out, and the rest is brought back to length one.
    glm::vec3 wanted = glm::normalize(roll.transform().up() - fwd * glm::dot(roll.transform().up(), fwd));
    EXPECT_VEC_NEAR(up, wanted, 1e-4f);
}

TEST_F(ChaseTest, EmptyTargetsAreSkipped) {
    cam->moveToTarget = nullptr;
    cam->lookAtTarget = nullptr;
    // Away from the origin, so a camera sent to a zero position would be noticed.
    cam->object().transform().localPosition = {1, 2, 3};
    go();
    frames(10);
    EXPECT_VEC_NEAR(camPos(), glm::vec3(1, 2, 3), 1e-6f);
    EXPECT_TRUE(engine::Log::diagnostics().empty());
}
