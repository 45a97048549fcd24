// Follow camera, orbit camera and the full-screen map.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/shared/camera/map_manager.h"
#include "game/shared/camera/smooth_follow1.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
// Checks the follow camera and the map on small scenes made by hand. Objects are created and their
// references wired while the test still holds the scene; `SceneManager::adopt` then takes it over,
// and only after that are frames run or button methods called. The heading arithmetic is a static
// function and is tested without a scene.
struct CameraFollowTest : testsupport::EngineTest {};
}  // namespace

TEST_F(CameraFollowTest, HeadingTakesTheShorterArc) {
    struct Case {
        float from, to, fraction, expected;
    };
    // The result is not wrapped into 0..360: from 350 to 10 the short way is +20, so half of it
    // gives 360, and from -170 to 170 it is -20, giving -190. A fraction of 2 counts as 1, so the
    // heading stops at 90 without overshooting.
    for (Case c : {Case{350, 10, 0.5f, 360}, Case{10, 350, 0.5f, 0}, Case{0, 90, 2.0f, 90}, Case{90, 0, 0.25f, 67.5f},
                   Case{-170, 170, 1.0f, -190}}) {
        EXPECT_FLOAT_EQ(SmoothFollow1::approachHeading(c.from, c.to, c.fraction), c.expected)
            << c.from << " -> " << c.to << " by " << c.fraction;
    }
}

TEST_F(CameraFollowTest, SwitchCyclesThroughTheTargetsAndWrapsToTheFirst) {
    auto scene = std::make_unique<Scene>("t");
    Object& cam = scene->createObject("Cam");
    std::vector<Object*> targets;
    for (int i = 0; i < 3; ++i) targets.push_back(&scene->createObject("T" + std::to_string(i)));
    auto& follow = cam.addComponent<SmoothFollow1>();
    for (Object* t : targets) follow.cameraSwitchView.emplace_back(t);
    // Starting on the first target makes the first press move to the second.
    follow.target = targets[0];
    SceneManager::adopt(std::move(scene));
    std::vector<Object*> seen;
    for (int press = 0; press < 4; ++press) {
        follow.CamBtn();
        // The target is read after a full frame, so the choice must also survive the camera's own
        // update.
        FrameLoop::frame(1 / 60.f);
        seen.push_back(follow.target.get());
    }
    // Four presses over three targets: the third wraps to the first and the fourth goes on from
    // there.
    EXPECT_EQ(seen, (std::vector<Object*>{targets[1], targets[2], targets[0], targets[1]}));
}

TEST_F(CameraFollowTest, FollowSettlesBehindAndAboveTheTarget) {
    auto scene = std::make_unique<Scene>("t");
    Object& cam = scene->createObject("Cam");
    Object& bus = scene->createObject("Bus");
    bus.transform().setPosition({10, 0, 0});
    bus.transform().setEulerAngles({0, 90, 0});  // facing +X
    auto& follow = cam.addComponent<SmoothFollow1>();
    follow.target = &bus;
    SceneManager::adopt(std::move(scene));
    // Ten seconds of simulated time let the smoothed motion come within the 0.05 tolerance.
    for (int i = 0; i < 600; ++i) FrameLoop::frame(1 / 60.f);
    glm::vec3 p = cam.transform().position();
    // Facing +X, behind means towards -X: the camera trails by 15, from x = 10 to -5, and rides 5
    // above.
    EXPECT_NEAR(p.x, 10 - 15, 0.05);
    EXPECT_NEAR(p.y, 5, 0.05);
    EXPECT_NEAR(p.z, 0, 0.05);
}

TEST_F(CameraFollowTest, ClosingTheMapAfterFastForwardLeavesNormalSpeed) {
    auto scene = std::make_unique<Scene>("t");
    Object& holder = scene->createObject("Map");
    auto& map = holder.addComponent<MapManager>();
    Object* parts[6];
    const char* names[] = {"MapCam", "MainCam", "Mini", "Cancel", "Canvas", "Hint"};
    for (int i = 0; i < 6; ++i) parts[i] = &scene->createObject(names[i]);
    map.mapCamera = parts[0];
    map.MainCamera = parts[1];
    map.MiniMapCanvas = parts[2];
    map.CancelBtn = parts[3];
    map.mainCanvas = parts[4];
    map.mapHint = parts[5];
    SceneManager::adopt(std::move(scene));
    // Any speed other than 1 will do here: it tells a reset to normal speed from a restore of the
    // earlier one.
    Time::setTimeScale(3);
    map.zoom();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(parts[0]->activeSelf());
    EXPECT_FALSE(parts[1]->activeSelf());
    EXPECT_FALSE(parts[4]->activeSelf());
    map.Cancle();
    // Closing sets the scale to 1, not back to the 3 that was in force before the map opened.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(parts[0]->activeSelf());
    EXPECT_TRUE(parts[1]->activeSelf());
    EXPECT_TRUE(parts[2]->activeSelf());
    EXPECT_FALSE(parts[3]->activeSelf());
    EXPECT_FALSE(parts[5]->activeSelf());
}
