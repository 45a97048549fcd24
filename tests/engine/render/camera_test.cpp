// Cameras: which draw and in what order, their screen rectangles, where world points land on screen (the world
// is left-handed: the picture must not come out mirrored), frustum culling and the sun's shadow box.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/shadow_fit.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

using namespace engine;
using namespace engine::render;

namespace {
// The tests build small scenes in memory and check the numbers that Camera, gatherScene,
// sphereInFrustum and fitShadow return, so no picture is drawn. The parameterised fixtures below
// derive from this one to reuse its camera() helper. Tests that gather a view first hand their
// scene to SceneManager::adopt and go on with the reference it returns, while the tests of pure
// camera maths keep the scene to themselves.
struct CameraTest : testsupport::EngineTest {
    // The returned reference points into the scene, so it must not be used after that scene is
    // gone.
    Camera& camera(Scene& s, const std::string& name, float depth, Object* parent = nullptr) {
        auto& c = s.createObject(name, parent).addComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

// Keeps the order of the view, so comparing the result checks drawing order as well as which
// cameras were picked.
std::vector<std::string> names(const SceneView& v) {
    std::vector<std::string> out;
    for (const Camera* c : v.cameras) out.push_back(c->object().name());
    return out;
}
}  // namespace

// The two cameras that must not draw have the lowest depths, -5 and -9, so either would show up at
// the front of the list if it were let through.
TEST_F(CameraTest, OnlyEnabledCamerasOnActiveObjectsDrawLowestDepthFirstTiesInSceneOrder) {
    auto scene = std::make_unique<Scene>("t");
    camera(*scene, "Map", 2);
    camera(*scene, "MainA", -1);
    camera(*scene, "Off", -5).setEnabled(false);
    Object& hiddenParent = scene->createObject("Hidden");
    camera(*scene, "UnderHidden", -9, &hiddenParent);
    hiddenParent.setActive(false);
    // Shares depth -1 with MainA but is created later, with others in between, so only scene order
    // can put it second.
    camera(*scene, "MainB", -1);
    camera(*scene, "Door", 0);
    // The move leaves the local pointer null; from here on the scene is reached through s.
    Scene& s = SceneManager::adopt(std::move(scene));
    EXPECT_EQ(names(gatherScene(s)), (std::vector<std::string>{"MainA", "MainB", "Door", "Map"}));

    // The child camera was never switched off itself, so waking its parent is enough to bring it
    // back, and depth -9 puts it first.
    hiddenParent.setActive(true);
    s.find("/Map")->setActive(false);
    EXPECT_EQ(names(gatherScene(s)), (std::vector<std::string>{"UnderHidden", "MainA", "MainB", "Door"}));
}

TEST_F(CameraTest, GathersDrawablesAndTheFirstActiveLight) {
    auto scene = std::make_unique<Scene>("t");
    Object& a = scene->createObject("A");
    a.transform().localPosition = {1, 2, 3};
    a.transform().localScale = {2, 2, 2};
    a.addComponent<MeshRenderer>().shape = "sphere";
    // The shape "mesh" expects a mesh from setMesh, and none is given, so there is nothing to
    // draw.
    scene->createObject("NoShape").addComponent<MeshRenderer>().shape = "mesh";
    // Stands before the sun in the scene, so a gatherer that ignored the enabled flag would pick
    // this one. The moon comes after the sun and must lose to it.
    auto& off = scene->createObject("OffLight").addComponent<Light>();
    off.setEnabled(false);
    auto& sun = scene->createObject("Sun").addComponent<Light>();
    scene->createObject("Moon").addComponent<Light>();
    Scene& s = SceneManager::adopt(std::move(scene));
    const SceneView v = gatherScene(s);
    ASSERT_EQ(v.items.size(), 1u) << "a renderer with nothing to draw is skipped";
    EXPECT_NEAR(v.items[0].center.x, 1, 1e-5f);
    EXPECT_NEAR(v.items[0].radius, 1.0f, 1e-4f) << "sphere of diameter 1 scaled by 2";
    // Compares addresses, so it also relies on adopt leaving the components where they were.
    EXPECT_EQ(v.light, &sun);
}

struct RectCase {
    glm::vec4 viewport;  // x, y, width, height (0..1)
    int screenW, screenH;
    PixelRect expected;
};

class ViewportTest : public CameraTest, public testing::WithParamInterface<RectCase> {};

// The vector's z and w carry the width and height.
TEST_P(ViewportTest, MapsToPixelsFromTheBottomLeft) {
    const RectCase& c = GetParam();
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    cam.viewportX = c.viewport.x;
    cam.viewportY = c.viewport.y;
    cam.viewportWidth = c.viewport.z;
    cam.viewportHeight = c.viewport.w;
    EXPECT_EQ(cam.pixelRect(c.screenW, c.screenH), c.expected);
}

// Worked example: on 1280 x 720, x 0.75 gives 960, y 0.7 gives 504 and the size 0.25 x 0.3 gives
// 320 x 216. Parts beyond the screen are cut off: 0.8 + 0.5 ends at 1, leaving 200 of 1000 pixels,
// and a start at -0.5 leaves 50 of 100. With no width left, all four numbers become 0, the height
// too.
INSTANTIATE_TEST_SUITE_P(Rects, ViewportTest,
                         testing::Values(RectCase{{0, 0, 1, 1}, 1280, 720, {0, 0, 1280, 720}},
                                         RectCase{{0.75f, 0.7f, 0.25f, 0.3f}, 1280, 720, {960, 504, 320, 216}},
                                         RectCase{{0.8f, 0.8f, 0.5f, 0.5f}, 1000, 500, {800, 400, 200, 100}},
                                         RectCase{{-0.5f, 0, 1, 1}, 100, 100, {0, 0, 50, 100}},
                                         RectCase{{1.2f, 0, 0.5f, 1}, 100, 100, {0, 0, 0, 0}},
                                         RectCase{{0, 0, 0, 1}, 100, 100, {0, 0, 0, 0}}));

struct ScreenCase {
    const char* name;
    glm::vec3 cameraEuler;  // pitch, heading, roll in degrees
    glm::vec3 point;
    int xSide, ySide;  // -1 left/below the centre, 0 at it, +1 right/above
};

class ScreenPointTest : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

// The camera stays at the origin and only turns; the screen is 200 x 100, so its centre is (100,
// 50).
TEST_P(ScreenPointTest, LandsOnTheSideTheWorldSays) {
    const ScreenCase& c = GetParam();
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    cam.object().transform().setLocalEulerAngles(c.cameraEuler);
    const glm::vec3 p = cam.worldToScreenPoint(c.point, 200, 100);
    // One pixel either way counts as the centre, so rounding cannot tip a centred point to a side:
    // 100.9 gives 0, 101.5 gives 1.
    auto side = [](float v, float mid) { return v > mid + 1 ? 1 : v < mid - 1 ? -1 : 0; };
    EXPECT_EQ(side(p.x, 100), c.xSide) << "x = " << p.x;
    EXPECT_EQ(side(p.y, 50), c.ySide) << "y = " << p.y;
    EXPECT_GT(p.z, 0) << "in front of the camera";
}

// In the rolled case a point to the right in the world must land below the centre, which fixes the
// direction of a positive roll.
INSTANTIATE_TEST_SUITE_P(Points, ScreenPointTest,
                         testing::Values(ScreenCase{"Ahead", {0, 0, 0}, {0, 0, 10}, 0, 0},
                                         ScreenCase{"Right", {0, 0, 0}, {3, 0, 10}, 1, 0},
                                         ScreenCase{"Up", {0, 0, 0}, {0, 3, 10}, 0, 1},
                                         ScreenCase{"LeftDown", {0, 0, 0}, {-3, -2, 10}, -1, -1},
                                         // Heading 90 looks along +X; its right is then -Z.
                                         ScreenCase{"TurnedRight", {0, 90, 0}, {10, 0, -3}, 1, 0},
                                         ScreenCase{"TurnedAhead", {0, 90, 0}, {10, 0, 0}, 0, 0},
                                         // Pitch 90 looks straight down; forward (+Z) is then the top of the picture.
                                         ScreenCase{"LookingDown", {90, 0, 0}, {0, -10, 3}, 0, 1},
                                         ScreenCase{"Rolled", {0, 0, 90}, {3, 0, 10}, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera stands at z = -5 and the point at z = 5, so it is 10 ahead and 10 up, and 10 / 10 is
// the tangent of half of 90 degrees.
TEST_F(CameraTest, ScreenPointOfAPointAheadGivesItsDistanceAndFieldOfViewEdge) {
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    cam.object().transform().localPosition = {0, 0, -5};
    cam.fieldOfView = 90;
    // At 90 degrees vertical, a point as far up as it is ahead sits on the top edge.
    const glm::vec3 p = cam.worldToScreenPoint({0, 10, 5}, 200, 100);
    EXPECT_NEAR(p.y, 100, 1e-3f);
    // Depth is measured along the view direction; the straight distance to the point would be
    // about 14.1.
    EXPECT_NEAR(p.z, 10, 1e-4f);
    cam.orthographic = true;
    cam.orthographicSize = 4;
    // Height 2 of a half height of 4 is halfway from the centre (50) to the top (100), whatever
    // the distance.
    EXPECT_NEAR(cam.worldToScreenPoint({0, 2, 5}, 200, 100).y, 75, 1e-3f) << "half of the half height up";
}

TEST_F(CameraTest, ValidationNamesBadClearModesAndClipPlanes) {
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    SceneCheck check;
    cam.validate(check);
    EXPECT_TRUE(check.problems().empty());
    cam.clearFlags = "skybox";
    cam.nearClipPlane = 10;
    cam.farClipPlane = 5;
    // The check collects problems over several calls. The first call added none, so both problems
    // counted below come from this one.
    cam.validate(check);
    ASSERT_EQ(check.problems().size(), 2u);
    EXPECT_EQ(check.problems()[0].field, "clearFlags");
    EXPECT_EQ(check.problems()[1].field, "farClipPlane");
    // An unknown name still yields a usable mode: the sky.
    EXPECT_EQ(cam.clearMode(), ClearMode::Sky);
}

struct FrustumCase {
    glm::vec3 center;
    float radius;
    bool visible;
};

class FrustumTest : public CameraTest, public testing::WithParamInterface<FrustumCase> {};

// The camera looks along +Z from the origin with its far plane at 100.
TEST_P(FrustumTest, CullsOnlyWhatIsWhollyOutside) {
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    cam.farClipPlane = 100;
    const glm::mat4 vp = cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix();
    EXPECT_EQ(sphereInFrustum(vp, GetParam().center, GetParam().radius), GetParam().visible);
}

// Pairs at one centre differ only in radius: at z = -10 a radius of 10.5 reaches 0.5 in front of
// the camera, and at z = 150 a radius of 60 reaches back to 90, inside the far plane. The last
// sphere surrounds the camera itself.
INSTANTIATE_TEST_SUITE_P(Spheres, FrustumTest,
                         testing::Values(FrustumCase{{0, 0, 10}, 1, true}, FrustumCase{{0, 0, -10}, 1, false},
                                         FrustumCase{{0, 0, -10}, 10.5f, true}, FrustumCase{{100, 0, 10}, 1, false},
                                         FrustumCase{{0, 0, 150}, 1, false}, FrustumCase{{0, 0, 150}, 60, true},
                                         FrustumCase{{0, 0, 0.1f}, 0.5f, true}));

TEST_F(CameraTest, ShadowBoxHoldsTheWholeNearViewForAnySunDirection) {
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "C", 0);
    cam.object().transform().localPosition = {30, 4, -12};
    cam.object().transform().setLocalEulerAngles({15, 40, 0});
    const glm::mat4 slice = cam.projectionMatrix(16.0f / 9.0f, 60.0f) * cam.viewMatrix();
    const glm::mat4 inv = glm::inverse(slice);
    // Straight down is the awkward direction, being parallel to the world's up axis; the last one
    // is a low sun.
    for (glm::vec3 toward : {glm::vec3(0.3f, -1, 0.5f), glm::vec3(0, -1, 0), glm::vec3(1, -0.2f, 0)}) {
        const ShadowFit fit = fitShadow(slice, toward, 1024);
        EXPECT_GT(fit.texelSize, 0);
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the corner: i = 5 gives (1, -1, 1). The inverse of a
            // perspective matrix leaves w different from 1, hence the division by w below.
            glm::vec4 w = inv * glm::vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
            const glm::vec4 s = fit.viewProjection * (w / w.w);
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(std::fabs(s[k] / s.w), 1.0f + 1e-4f) << "corner " << i << " axis " << k;
        }
    }
}
