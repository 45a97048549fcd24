// The GL renderer, offscreen: captured pictures show the clear colour and objects where the cameras put them,
// on every offscreen path and on GL 3.3 and GLES 3.0; shadows follow the quality level and the light's switch;
// viewport cameras draw in their corner; the 2D layer draws over the scene. Skipped when no GL context opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/rain_fall.h"
#include "engine/render/texture.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::render;

namespace {
// A decoded capture: three bytes a pixel, tightly packed, with the top row first. The accessors do
// not check their range, so a point must lie inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    /// Pixel at x from the left, y from the top.
    glm::ivec3 at(int x, int y) const {
        // The row is widened before the multiplication. In a picture 160 wide, the pixel (2, 1)
        // starts at byte (160 + 2) * 3 = 486.
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    /// Pixel at a camera's screen point (y from the bottom).
    glm::ivec3 atScreen(glm::vec3 p) const { return at(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)); }
};

// Compares each channel by itself. The small default tolerance takes up rounding: half of 255 is
// 127.5, which may be stored as 127 or as 128.
bool near(glm::ivec3 a, glm::ivec3 b, int tolerance = 2) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

std::string show(glm::ivec3 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// Gives each test a picture folder of its own, and the helpers to open an offscreen renderer,
// build a small scene and read back what was drawn. The usual order is open, adopt a scene, run a
// frame, capture.
struct RenderTest : testsupport::EngineTest {
    std::string dir;
    void SetUp() override {
        EngineTest::SetUp();
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // With the slash left in, the name would make two nested folders, and TearDown would
        // remove just the inner one.
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised test names hold slashes
        // Per process too: two test runs at once (two build folders) must not share a picture.
        dir = testing::TempDir() + "busline_render_" + std::to_string(getpid()) + "_" + name;
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Gives null with the reason in why when no renderer can be had, which the drawing tests turn
    // into a skip. The caller owns the renderer and must keep it until its last capture.
    static std::unique_ptr<Renderer> open(std::string& why, glm::ivec2 size = {160, 90}, GlApi api = GlApi::Desktop33,
                                          OffscreenPath path = OffscreenPath::Auto) {
        RendererOptions o;
        o.surface = Surface::Offscreen;
        o.size = size;
        o.api = api;
        o.offscreen = path;
        return Renderer::create(o, why);
    }
    static std::unique_ptr<Renderer> open(std::string& why, RendererOptions o) {
        // Set on the by-value copy, so a test that fills in its own options cannot open a window
        // by leaving the surface at its default.
        o.surface = Surface::Offscreen;
        return Renderer::create(o, why);
    }

    /// Captures the last frame to a PNG and reads the file back.
    Picture capturePicture() {
        const std::string file = dir + "/frame.png";
        std::string reason;
        // The checks in this helper are expectations because the asserting macros of GoogleTest
        // return without a value, which a function that returns a Picture cannot do.
        EXPECT_TRUE(capture(file, reason)) << reason;
        Picture pic;
        int channels = 0;
        // The last argument asks for three channels whatever the file holds, so the size computed
        // below fits a PNG with alpha too; channels receives the file's own count.
        unsigned char* data = stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 3);
        EXPECT_NE(data, nullptr) << "the capture is not a readable PNG";
        // The pixels are copied into the vector because the buffer belongs to stb_image and is
        // freed on the next line.
        if (data) pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
        stbi_image_free(data);
        return pic;
    }

    // The reference points to a component owned by the scene. It can still be used after the scene
    // is handed to SceneManager, as the scene object itself stays where it is.
    static Camera& camera(Scene& s, const std::string& name, glm::vec4 clear, float depth = 0) {
        Camera& c = s.createObject(name).addComponent<Camera>();
        c.clearFlags = "color";
        c.backgroundColor = clear;
        c.depth = depth;
        return c;
    }
    // The mesh is one unit wide before scaling, so size is the box's full extent and at its
    // centre: at y = -0.5 with height 1 it reaches from -1 to 0.
    static MeshRenderer& box(Scene& s, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        Object& o = s.createObject("Box");
        o.transform().localPosition = at;
        o.transform().localScale = size;
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.color = color;
        return r;
    }
};
}  // namespace

TEST_F(RenderTest, CaptureWithoutARendererSaysThereIsNoFrame) {
    std::string reason;
    EXPECT_FALSE(capture(dir + "/none.png", reason));
    EXPECT_NE(reason.find("no frame"), std::string::npos) << reason;
    EXPECT_FALSE(std::filesystem::exists(dir + "/none.png"));
    // With no renderer open there is still a screen size to lay things out by, and it is this
    // fixed one.
    EXPECT_EQ(screenSize(), glm::ivec2(1280, 720));
}

// One way to get a context. The name becomes the last part of the test's name, so it may hold
// letters, digits and underscores only.
struct PathCase {
    const char* name;
    OffscreenPath path;
    GlApi api;
};

class OffscreenPathTest : public RenderTest, public testing::WithParamInterface<PathCase> {};

TEST_P(OffscreenPathTest, DrawsTheClearColourAndABoxOnTheRightNotMirrored) {
    std::string why;
    // A local owner: the renderer lives to the end of the test and is then given up, which matters
    // because a second one cannot be opened beside it.
    auto r = open(why, {160, 90}, GetParam().api, GetParam().path);
    if (!r) GTEST_SKIP() << why;
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "Camera", {0.2f, 0.4f, 0.6f, 1});
    box(*scene, {2.0f, 0, 8}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.1f, 0.1f, 1});
    scene->createObject("Sun").addComponent<Light>();  // shines along +Z, onto the box's face toward the camera
    SceneManager::adopt(std::move(scene));

    FrameLoop::frame(1.0f / 60);
    EXPECT_EQ(r->stats().cameras, 1);
    const Picture pic = capturePicture();
    ASSERT_EQ(pic.width, 160);
    ASSERT_EQ(pic.height, 90);
    // The clear colour comes through as written: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
    EXPECT_TRUE(near(pic.at(0, 0), {51, 102, 153})) << show(pic.at(0, 0)) << " on " << r->description();
    // The test asks the camera where the box should be instead of fixing a pixel, so drawing and
    // projection have to agree.
    const glm::vec3 onBox = cam.worldToScreenPoint({2.0f, 0, 8}, 160, 90);
    ASSERT_GT(onBox.x, 80) << "the box is right of the centre";
    const glm::ivec3 c = pic.atScreen(onBox);
    // A test of hue, not of brightness, since the light changes the shade. The box's colour has
    // 0.9 against 2 * (0.1 + 0.1) = 0.4, so it holds however dim the face is.
    EXPECT_GT(c.x, 2 * (c.y + c.z)) << "red where the box is: " << show(c);
    // The same height on the other side of the centre: a picture flipped left to right would show
    // the box here.
    EXPECT_TRUE(near(pic.atScreen({160 - onBox.x, onBox.y, 0}), {51, 102, 153})) << "nothing on the mirrored side";
}

// Each case opens its own context and skips by itself, so a machine without one of the paths still
// runs the others.
INSTANTIATE_TEST_SUITE_P(Paths, OffscreenPathTest,
                         testing::Values(PathCase{"Auto", OffscreenPath::Auto, GlApi::Desktop33},
                                         PathCase{"EglSurfaceless", OffscreenPath::EglSurfaceless, GlApi::Desktop33},
                                         PathCase{"SdlOffscreen", OffscreenPath::SdlOffscreen, GlApi::Desktop33},
                                         PathCase{"Gles30", OffscreenPath::Auto, GlApi::Es30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ATextureColoursTheMeshItIsOnAndRainFallsWhereItIsShown) {
    std::string why;
    auto r = open(why, {160, 90});
    if (!r) GTEST_SKIP() << why;
    auto scene = std::make_unique<Scene>("t");
    camera(*scene, "Camera", {0.2f, 0.4f, 0.6f, 1});
    // A picture green on its left half and red on its right, on the face of a white box toward the camera.
    std::vector<uint8_t> texels(2 * 2 * 4, 0);
    for (size_t texel = 0; texel < 4; ++texel) {
        // In rows of two texels the odd indices are the right column. Texel 1 starts at byte 4 and
        // gets its red there; texel 0 gets green at byte 1.
        const bool right = texel % 2 == 1;
        texels[texel * 4 + (right ? 0 : 1)] = 230;
        texels[texel * 4 + 3] = 255;
    }
    // White, so that red and green on the screen can only come from the picture. The box is 0.2
    // deep around z = 6, which puts the near face at 5.9, the depth of the points checked below.
    MeshRenderer& face = box(*scene, {0, 0, 6}, {4, 4, 0.2f}, {1, 1, 1, 1});
    face.texture = std::make_shared<const Texture>("halves", 2, 2, texels);
    Object& sun = scene->createObject("Sun");
    sun.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));  // onto the face
    sun.addComponent<Light>();
    RainFall& rain = scene->createObject("Rain").addComponent<RainFall>();
    // Off for the first frame, so that its draw calls can serve as the count without rain.
    rain.setEnabled(false);
    Camera& cam = *SceneManager::adopt(std::move(scene)).find("/Camera")->getComponent<Camera>();
    FrameLoop::frame(1.0f / 60);
    Picture pic = capturePicture();
    // The box's -Z face reads upright from the camera: the picture's left (green) on the screen's left.
    const glm::ivec3 left = pic.atScreen(cam.worldToScreenPoint({-1, 0, 5.9f}, 160, 90));
    const glm::ivec3 right = pic.atScreen(cam.worldToScreenPoint({1, 0, 5.9f}, 160, 90));
    EXPECT_GT(left.y, 2 * (left.x + left.z)) << show(left);
    EXPECT_GT(right.x, 2 * (right.y + right.z)) << show(right);
    // Taken before the second frame, whose numbers replace these in the stats. The scene is
    // otherwise unchanged, so the difference is the rain's alone.
    const int drawsDry = r->stats().drawCalls;
    rain.setEnabled(true);
    FrameLoop::frame(1.0f / 60);
    EXPECT_EQ(r->stats().drawCalls, drawsDry + 1) << "one call for every streak";
}

TEST_F(RenderTest, APictureWhoseBodyCannotBeDecodedDrawsAsNoneAndIsToldOnce) {
    std::string why;
    auto r = open(why, {160, 90});
    if (!r) GTEST_SKIP() << why;
    // Its header reads (a 4 x 4 PNG), its compressed texels do not.
    std::string png =
        testsupport::TempDir::read(BUSLINE_TEST_DIR "/engine/fixtures/scene_errors/textures/broken_body.png");
    // Only the header is read here, so a texture comes back although its body is broken. The fault
    // does not show until the renderer needs the texels.
    auto broken = parsePng(png, "textures/broken_body.png", why);
    ASSERT_TRUE(broken) << why;
    auto scene = std::make_unique<Scene>("t");
    camera(*scene, "Camera", {0.2f, 0.4f, 0.6f, 1});
    box(*scene, {0, 0, 6}, {4, 4, 0.2f}, {1, 0.5f, 0, 1}).texture = broken;
    Object& sun = scene->createObject("Sun");
    sun.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));  // onto the face
    sun.addComponent<Light>();
    Camera& cam = *SceneManager::adopt(std::move(scene)).find("/Camera")->getComponent<Camera>();
    // Cleared after the scene is set up, so that the count below holds only what drawing reports.
    Log::clear();
    FrameLoop::frame(1.0f / 60);
    // The second frame draws the same broken texture again. A renderer that did not remember the
    // failure would report it twice.
    FrameLoop::frame(1.0f / 60);
    ASSERT_EQ(Log::diagnostics().size(), 1u);
    EXPECT_NE(Log::diagnostics()[0].find("textures/broken_body.png cannot be decoded"), std::string::npos)
        << Log::diagnostics()[0];
    const glm::ivec3 face = capturePicture().atScreen(cam.worldToScreenPoint({0, 0, 5.9f}, 160, 90));
    // The colour is (1, 0.5, 0), so red, green and blue must come in that order with clear steps
    // between them. A face drawn black or white for want of a texture would fail.
    EXPECT_GT(face.x, face.y + 40) << "the box's own orange: " << show(face);
    EXPECT_GT(face.y, face.z + 40) << show(face);
}

TEST_F(RenderTest, CaptureBeforeTheFirstFrameOrToABadPathFailsWithTheReason) {
    std::string why;
    auto r = open(why);
    if (!r) GTEST_SKIP() << why;
    std::string reason;
    EXPECT_FALSE(capture(dir + "/early.png", reason));
    EXPECT_NE(reason.find("no frame has been rendered yet"), std::string::npos) << reason;
    // There is one renderer at a time: while r lives, the second request gives null and a reason,
    // and r goes on working, as the lines below show.
    EXPECT_FALSE(open(why)) << "a second renderer";
    EXPECT_NE(why.find("already running"), std::string::npos) << why;

    // Drawing no scene still counts as a frame, so from here on a capture fails only if its file
    // cannot be written.
    r->renderScene(nullptr);
    EXPECT_FALSE(capture(dir + "/no/such/folder/x.png", reason));
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
    // The failed write before this did not use up the frame: the same one can be captured again to
    // a good path.
    EXPECT_TRUE(capture(dir + "/black.png", reason)) << reason;
}

// The level and the light's switch go in; shadowed is the outcome expected of the two together.
struct ShadowCase {
    int quality;
    bool lightShadows;
    bool shadowed;
};

class ShadowTest : public RenderTest, public testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, FollowTheQualityLevelAndTheLightsSwitch) {
    std::string why;
    auto r = open(why, {200, 150});
    if (!r) GTEST_SKIP() << why;
    QualitySettings::setLevel(GetParam().quality);
    auto scene = std::make_unique<Scene>("t");
    Camera& cam = camera(*scene, "Camera", {0, 0, 0, 1});
    cam.object().transform().localPosition = {0, 10, 10};
    cam.object().transform().lookAt({0, 0, 1});
    box(*scene, {0, -0.5f, 0}, {30, 1, 30}, {1, 1, 1, 1});  // the ground, top at y = 0
    box(*scene, {0, 2, 0}, {2, 0.5f, 2}, {1, 1, 1, 1});
    Object& sun = scene->createObject("Sun");
    // At 60 degrees down, light that passes the slab at a height of 2 travels 2 / tan(60) = 1.15
    // along Z before it meets the ground.
    sun.transform().setLocalEulerAngles({60, 0, 0});  // down and along +Z: the shadow falls near z = 1.2
    sun.addComponent<Light>().shadows = GetParam().lightShadows;
    SceneManager::adopt(std::move(scene));

    r->render();
    const Picture pic = capturePicture();
    const glm::ivec3 under = pic.atScreen(cam.worldToScreenPoint({0, 0, 1.2f}, 200, 150));
    // As far along Z as the first point but 5 units to the side, while the slab reaches only 1
    // unit from the middle. Both points lie on the same white ground, so only a shadow can set
    // them apart.
    const glm::ivec3 open = pic.atScreen(cam.worldToScreenPoint({5, 0, 1.2f}, 200, 150));
    EXPECT_EQ(r->stats().shadows, GetParam().shadowed);
    if (GetParam().shadowed) {
        // At least a quarter darker: with 200 in the open, the shadowed point must be below 150.
        EXPECT_LT(under.x, open.x * 3 / 4) << show(under) << " against " << show(open);
    } else {
        EXPECT_TRUE(near(under, open, 3)) << show(under) << " against " << show(open);
    }
}

// Both conditions are needed. Level 3 gives none though the light asks for them, level 4 gives
// them, and the light's switch turns them off at that level.
INSTANTIATE_TEST_SUITE_P(Levels, ShadowTest,
                         testing::Values(ShadowCase{3, true, false}, ShadowCase{4, true, true},
                                         ShadowCase{4, false, false}, ShadowCase{5, true, true}));

TEST_F(RenderTest, ACornerCameraDrawsOverTheMainViewAndADisabledOneNotAtAll) {
    std::string why;
    auto r = open(why, {200, 100});
    if (!r) GTEST_SKIP() << why;
    auto scene = std::make_unique<Scene>("t");
    // Created before the main camera yet drawn over it: the greater depth decides, not the order
    // of creation.
    Camera& map = camera(*scene, "Map", {0, 1, 0, 1}, 1);
    // Fractions of the picture, measured from its bottom left. In 200 x 100 pixels this is x from
    // 150 to 200 and y from 70 to 100, which is the top 30 rows of the capture.
    map.viewportX = 0.75f, map.viewportY = 0.7f, map.viewportWidth = 0.25f, map.viewportHeight = 0.3f;
    camera(*scene, "Main", {0, 0, 1, 1}, 0);
    // Its depth would put it last and over the whole picture, so if it were drawn every pixel
    // checked below would be red.
    camera(*scene, "Off", {1, 0, 0, 1}, 2).setEnabled(false);
    SceneManager::adopt(std::move(scene));
    r->render();
    EXPECT_EQ(r->stats().cameras, 2);
    const Picture pic = capturePicture();
    EXPECT_TRUE(near(pic.at(199, 0), {0, 255, 0})) << "top right: " << show(pic.at(199, 0));
    // This point and the next two lie 5 pixels or so to either side of the viewport's left and
    // lower edges, so a corner of the wrong size or place is noticed.
    EXPECT_TRUE(near(pic.at(155, 25), {0, 255, 0})) << show(pic.at(155, 25));
    EXPECT_TRUE(near(pic.at(145, 25), {0, 0, 255})) << "left of the corner: " << show(pic.at(145, 25));
    EXPECT_TRUE(near(pic.at(199, 35), {0, 0, 255})) << "below the corner: " << show(pic.at(199, 35));
    EXPECT_TRUE(near(pic.at(0, 99), {0, 0, 255}));
}

TEST_F(RenderTest, TheTwoDimensionalLayerDrawsOverTheScene) {
    std::string why;
    auto r = open(why, {200, 100});
    if (!r) GTEST_SKIP() << why;
    auto scene = std::make_unique<Scene>("t");
    camera(*scene, "Main", {0, 0, 0, 1});
    SceneManager::adopt(std::move(scene));
    // Without the bold font the glyph cannot be expected, and only the rectangles are checked.
    const bool text = FontAtlas::instance().available(FontStyle::Bold);
    // The painter stays registered until it is removed by the number returned here, so it is taken
    // out right after the one frame that needs it.
    const int painter = Overlay::addPainter(0, [](DrawList2D& d) {
        // Position then size, in pixels with y downwards: it covers x from 10 to 40 and y from 10
        // to 30, and the pixel checked is its middle.
        d.rect({10, 10, 30, 20}, {1, 1, 0, 1});
        d.rect({60, 10, 30, 20}, {1, 1, 1, 0.5f});
        d.text("W", {100, 0, 100, 100},
               {.size = 60, .font = FontStyle::Bold, .align = HAlign::Center, .verticalAlign = VAlign::Middle});
    });
    r->render();
    Overlay::removePainter(painter);
    const Picture pic = capturePicture();
    EXPECT_TRUE(near(pic.at(25, 20), {255, 255, 0})) << show(pic.at(25, 20));
    // White at half alpha over black gives 255 * 0.5 = 127.5, so this also shows that the layer
    // blends with the scene instead of replacing it.
    EXPECT_TRUE(near(pic.at(75, 20), {128, 128, 128})) << "half see-through: " << show(pic.at(75, 20));
    EXPECT_TRUE(near(pic.at(50, 60), {0, 0, 0}));
    if (text) {
        // The text box is 100 pixels square from (100, 0), so a centred glyph sits around (150,
        // 50). The loops count bright pixels in the 60 x 60 square about that point.
        int lit = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 120; x < 180; ++x) lit += pic.at(x, y).x > 200;
        EXPECT_GT(lit, 200) << "the glyph covers part of its box";
        // Less than half of the 3600 pixels: a glyph drawn as a filled block would pass the lower
        // bound but not this one.
        EXPECT_LT(lit, 60 * 60 / 2);
    }
}

TEST_F(RenderTest, ResizingTheOffscreenPictureChangesTheCapture) {
    std::string why;
    auto r = open(why);
    if (!r) GTEST_SKIP() << why;
    r->resize({64, 32});
    // The size changes at once, before a frame is drawn at it; the capture below then has to
    // follow.
    EXPECT_EQ(screenSize(), glm::ivec2(64, 32));
    r->renderScene(nullptr);
    const Picture pic = capturePicture();
    EXPECT_EQ(pic.width, 64);
    EXPECT_EQ(pic.height, 32);
}

// Two independent switches, samples per pixel and the edge filter, and whether blends are expected
// from them.
struct SmoothingCase {
    const char* name;
    int samples;
    bool smoothEdges;
    bool smoothed;
};

class SmoothingTest : public RenderTest, public testing::WithParamInterface<SmoothingCase> {};

// A dark square turned on a white ground: its slanted edges step from one colour to the other unless the frame is
// smoothed (by the edge filter or by samples), which puts blends of the two along them.
TEST_P(SmoothingTest, SlantedEdgesBlendOnlyWhenSmoothed) {
    std::string why;
    RendererOptions o;
    o.size = {160, 90};
    o.antialiasing = GetParam().samples;
    o.smoothEdges = GetParam().smoothEdges;
    auto r = open(why, o);
    if (!r) GTEST_SKIP() << why;
    auto scene = std::make_unique<Scene>("t");
    camera(*scene, "Camera", {1, 1, 1, 1});
    // Turned by 20 degrees about the view axis, so that no edge runs along a row or column of
    // pixels, where there would be nothing to smooth.
    box(*scene, {0, 0, 8}, {3, 3, 0.1f}, {0.1f, 0.1f, 0.1f, 1}).object().transform().setLocalEulerAngles({0, 0, 20});
    SceneManager::adopt(std::move(scene));

    r->render();
    const Picture pic = capturePicture();
    // The two plain colours are taken from the frame itself, because lighting decides how dark the
    // square really is.
    const glm::ivec3 inside = pic.at(80, 45), outside = pic.at(2, 2);
    // The band counted below leaves out 20 levels at each end, so the colours must lie well over
    // 40 apart for it to hold anything.
    ASSERT_LT(inside.x + 60, outside.x) << show(inside) << " against " << show(outside);
    int blends = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const int v = pic.at(x, y).x;
            // With 25 inside and 255 outside, only values from 46 to 234 count. The margins keep
            // small deviations from the plain colours out of the tally.
            if (v > inside.x + 20 && v < outside.x - 20) ++blends;
        }
    // Without smoothing each pixel is wholly one colour or the other, so not a single blend is
    // allowed.
    if (GetParam().smoothed)
        EXPECT_GT(blends, 40) << "the edges are about 160 pixels long";
    else
        EXPECT_EQ(blends, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SmoothingTest,
                         testing::Values(SmoothingCase{"None", 0, false, false},
                                         SmoothingCase{"EdgeFilter", 0, true, true},
                                         SmoothingCase{"FourSamples", 4, false, true},
                                         SmoothingCase{"SamplesOverTheFilter", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
