// HUD gauges and small effects: the speedometer's reading of the body, the clock and frame-time labels and their
// number formats, the typewriter, the spinners and the screenshot key with its free file names.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/capture.h"
#include "engine/render/draw2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/hud/fps_display.h"
#include "game/driving/hud/fuel_time_left.h"
#include "game/driving/hud/hud_format.h"
#include "game/driving/hud/speedo_meter_working.h"
#include "game/driving/hud/spinners.h"
#include "game/driving/hud/take_screenshot.h"
#include "game/driving/hud/text_typing.h"
#include "game/driving/hud/time_game.h"
#include "tests/game/traffic/traffic_fixture.h"
#include "tests/packages/track_builders.h"
#include "tests/support/temp_dir.h"

namespace {

using HudTest = traffic_test::TrafficTest;

/// The angle in degrees by which a rotation turns `probe` about `axis` (signed by the axis).
float turnAbout(const glm::quat& q, const glm::vec3& axis, const glm::vec3& probe) {
    // The cross product along the axis gives the sine and the dot product the cosine, so the
    // result keeps its sign and lies between -180 and 180. The probe has to be perpendicular to
    // the axis. Larger turns wrap round: -270 reads as 90.
    glm::vec3 turned = q * probe;
    return glm::degrees(std::atan2(glm::dot(glm::cross(probe, turned), axis), glm::dot(probe, turned)));
}

// The scene owns the new object, and the returned reference is good for as long as that scene
// lives.
engine::ui::Text& label(engine::Scene& s, const std::string& name) {
    return s.createObject(name).addComponent<engine::ui::Text>();
}

}  // namespace

TEST_F(HudTest, TheSpeedometerShowsTheBodysSpeedInKilometresPerHourOnNeedleAndNumber) {
    engine::Object& bus = scene().createObject("Bus");
    auto& body = bus.addComponent<engine::Rigidbody>();
    // Without this the fall would add to the velocity, and the reading would no longer be that of
    // the speed set below.
    body.useGravity = false;
    auto& gauge = bus.addComponent<SpeedoMeterWorking>();
    auto& needle = scene().createObject("Needle").addComponent<engine::ui::Image>();
    gauge.needleSprite = &needle;
    gauge.sppedText = &label(scene(), "Speed");
    go();
    body.setVelocity({6, 0, 8});  // 10 m/s
    frames(2);                    // 0.04 s: no reading yet
    EXPECT_EQ(gauge.sppedText->text, "");
    // The third frame brings the total to 0.06 s, past the gauge's reading interval. The speed is
    // the length of the vector, sqrt(36 + 64) = 10 m/s, and times 3.6 that makes 36 km/h.
    frames(1);
    EXPECT_EQ(gauge.sppedText->text, "36");
    EXPECT_EQ(gauge.speed, 36);
    EXPECT_NEAR(gauge.kph, 36, 1e-3f);
    // The needle turns one degree per km/h, clockwise and therefore negative about z.
    EXPECT_NEAR(turnAbout(needle.object().transform().localRotation, {0, 0, 1}, {0, 1, 0}), -36, 1e-2f);
    engine::Time::setTimeScale(0);
    // 75 m/s times 3.6 is 270 km/h. It is set while paused so that a gauge that went on reading
    // would show it.
    body.setVelocity({0, 0, 75});  // 270 km/h, unseen while paused
    frames(10);
    EXPECT_EQ(gauge.sppedText->text, "36") << "a paused gauge keeps its reading";
    engine::Time::setTimeScale(1);
    frames(3);
    EXPECT_EQ(gauge.sppedText->text, "270");
    EXPECT_NEAR(turnAbout(needle.object().transform().localRotation, {0, 0, 1}, {0, 1, 0}), 90, 1e-2f)
        << "270 degrees clockwise, with no end stop";
}

// The bus's body is dynamic (kinematic once it has refuelled) and its spline moves it by its transform: the reading
// must still be its speed, at any frame rate (one, two or no physics steps in a frame).
TEST_F(HudTest, TheSpeedometerOfABusDrivenAlongASplineShowsItsSpeed) {
    for (bool kinematic : {false, true}) {
        for (float dt : {engine::Time::fixedDeltaTime, 1 / 60.f, 1 / 30.f, 1 / 144.f}) {
            SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
            // Each combination of body kind and frame time gets a scene of its own, by calling the
            // fixture's set-up here and its tear-down at the end of the pass.
            SetUp();
            auto& road = track::spline(scene(), "Road", {{0, 0, 0}, {0, 0, 100}, {40, 0, 300}});
            auto& train = track::vehicle(scene(), "Bus", road, 5);
            auto& body = train.object().addComponent<engine::Rigidbody>();
            body.useGravity = false;
            body.isKinematic = kinematic;
            train.object().addComponent<engine::BoxCollider>().size = {2.5f, 3, 11};
            auto& gauge = train.object().addComponent<SpeedoMeterWorking>();
            gauge.needleSprite = &scene().createObject("Needle").addComponent<engine::ui::Image>();
            gauge.sppedText = &label(scene(), "Speed");
            go();
            // 10 m/s along the spline, so the gauge has to show 36 whatever the frame time is.
            train.speed = 10;
            // Half a second lets the start from standstill leave the readings before any of them
            // is checked.
            frames(static_cast<int>(0.5f / dt), dt);
            for (int reading = 0; reading < 20; ++reading) {
                // The cast rounds down, and the extra frame carries the time past 0.05 s, so each
                // pass sees a new reading. At 0.02 s a frame that is 2 + 1 = 3 frames, and at
                // 1/144 s it is 7 + 1 = 8.
                frames(static_cast<int>(0.05f / dt) + 1, dt);
                // An assertion that ends the test is used because a wrong reading would otherwise
                // be reported up to twenty times per combination.
                ASSERT_NEAR(gauge.kph, 36, 0.05f) << "frame time " << dt << " s, reading " << reading;
                ASSERT_EQ(gauge.sppedText->text, "36");
                ASSERT_NEAR(turnAbout(gauge.needleSprite->object().transform().localRotation, {0, 0, 1}, {0, 1, 0}),
                            -gauge.kph, 1e-2f);
            }
            train.speed = 0;
            // About 0.2 s spans several readings, so the last one is taken wholly at rest.
            frames(static_cast<int>(0.2f / dt), dt);
            EXPECT_EQ(gauge.sppedText->text, "0") << "standing still, frame time " << dt << " s";
            TearDown();
        }
    }
}

TEST_F(HudTest, TheClockShowsMinutesAndSecondsOfTheGameClock) {
    auto& text = label(scene(), "Clock");
    auto& clock = text.object().addComponent<TimeGame>();
    go();
    // The first numbers are steps added to the clock and not times of day. They add up to 0.5,
    // 65.5, 3599.5 and 6000 s, which are the moments the labels belong to.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "00:00"}, {65.0f, "01:05"}, {3534.0f, "59:59"}, {2400.5f, "100:00"}};
    for (auto [advance, shown] : cases) {
        // A frame moves the clock on by at most Time::maxDeltaTime: long stretches take many frames.
        for (; advance > engine::Time::maxDeltaTime; advance -= engine::Time::maxDeltaTime)
            frames(1, engine::Time::maxDeltaTime);
        // What is left after the long frames is at most maxDeltaTime, so this frame counts in full
        // and the clock stands at the intended sum.
        frames(1, advance);
        EXPECT_EQ(text.text, shown) << "at " << engine::Time::time() << " s";
    }
    // Minutes are not carried into hours: 6000 s are 100 minutes and 0 seconds.
    EXPECT_EQ(clock.minutes, 100);
    EXPECT_EQ(clock.seconds, 0);
}

TEST_F(HudTest, TheFrameTimeLabelSmoothsTheScaledFrameTime) {
    auto& fps = scene().createObject("Fps").addComponent<FPSDisplay>();
    fps.fpsText = &label(scene(), "FpsText");
    go();
    frames(1, 1 / 60.f);
    // Each frame closes a tenth of the gap to the current frame time. From 0 the first step gives
    // 16.67 / 10 = 1.67 ms, and 1000 / 1.67 is 600 frames per second.
    EXPECT_EQ(fps.fpsText->text, "1.7 ms (600 fps)") << "the smoothed time starts at 0";
    // After 300 frames the part still missing is 0.9 to the power of 300, far below the one
    // decimal shown.
    frames(300, 1 / 60.f);
    EXPECT_EQ(fps.fpsText->text, "16.7 ms (60 fps)");
    engine::Time::setTimeScale(0);
    float before = fps.fps;
    // While paused the scaled frame time is 0, so the smoothed value shrinks to nine tenths per
    // frame. After 20 frames about 12 percent remain, roughly 2 ms, and the rate has grown about
    // eightfold, well over the factor of 5 asked for.
    frames(20, 1 / 60.f);
    EXPECT_LT(fps.msec, 16.7f * 0.9f * 0.9f);
    EXPECT_GT(fps.fps, before * 5) << "while paused the rate grows without bound";
}

TEST_F(HudTest, TheOverlayLinePaintsItsTextWhileEnabled) {
    auto& fps = scene().createObject("Fps").addComponent<FPSDisplay>();
    fps.fpsText = &label(scene(), "FpsText");
    go();
    // A fresh list is painted on each call, so a non-empty list means that something was drawn in
    // this very call.
    auto painted = [] {
        engine::render::DrawList2D list({1280, 720});
        engine::render::Overlay::paint(list);
        return !list.empty();
    };
    EXPECT_FALSE(painted()) << "nothing fills the text by default";
    fps.text = "debug";
    EXPECT_TRUE(painted());
    // The text is still set, so an empty list now can be due to nothing but the disabled
    // component.
    fps.setEnabled(false);
    EXPECT_FALSE(painted());
}

TEST(HudFormat, FixedDecimalsRoundHalfAwayFromZero) {
    const std::tuple<double, int, const char*> cases[] = {
        {16.6667, 1, "16.7"}, {60.0003, 0, "60"},        {2.5, 0, "3"}, {0.25, 1, "0.3"}, {-0.04, 1, "0.0"},
        {-2.5, 0, "-3"},      {1.0 / 0.0, 0, "Infinity"}};
    // Halves go away from zero, so 2.5 gives 3 where rounding to even would give 2. A negative
    // value that rounds to zero loses its sign: -0.04 becomes 0.0.
    for (auto [value, decimals, text] : cases) EXPECT_EQ(hud::fixed(value, decimals), text) << value;
    // Two digits are a minimum width: 5 is padded, and 100 keeps all three digits.
    EXPECT_EQ(hud::twoDigits(5), "05");
    EXPECT_EQ(hud::twoDigits(100), "100");
}

TEST(HudFormat, TheFuelsSecondsReadAsMinutesAndSecondsLeft) {
    const std::pair<float, const char*> cases[] = {
        {177, "2:57 left"}, {65.5f, "1:05 left"}, {600, "10:00 left"}, {0, "0:00 left"}, {-1, "0:00 left"}};
    // Fractions of a second are dropped, so 65.5 gives 1:05, and negative values count as 0.
    // Minutes are not padded: 177 = 2 * 60 + 57 reads 2:57.
    for (auto [seconds, text] : cases) EXPECT_EQ(FuelTimeLeft::format(seconds), text) << seconds;
}

TEST_F(HudTest, TheTypewriterAppendsOneCharacterPerDelayAndCarriesItsIndexOver) {
    auto& text = label(scene(), "Message");
    // The label is not empty at the start, which shows that typing appends to the text and does
    // not replace it.
    text.text = ">";
    auto& typing = text.object().addComponent<TextTyping>();
    typing.text = &text;
    typing.textSpeed = 0.1f;
    go();
    // The word has four characters but six bytes in UTF-8. The index must step by characters, or a
    // label would hold half a letter in between.
    typing.StartTyping("Grüß");
    std::vector<std::string> shown;
    // One frame more than there are characters: the fifth adds nothing and lets the routine find
    // the end and stop.
    for (int i = 0; i < 5; ++i) {
        frames(1, 0.1f);
        shown.push_back(text.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{">G", ">Gr", ">Grü", ">Grüß", ">Grüß"}));
    EXPECT_EQ(engine::Scheduler::routineCount(), 0u) << "past the last character every routine stops";
    typing.StartTyping("Hello");  // starts at index 4
    // The index is not reset by StartTyping, so it still stands at 4 after the first word. The one
    // character of the new text from there on is the final o, and the index ends at 5.
    frames(3, 0.1f);
    EXPECT_EQ(text.text, ">Grüßo");
    EXPECT_EQ(typing.count, 5);
}

TEST_F(HudTest, AnEmptyTextTypesNothingAndStopsAfterOneDelay) {
    auto& typing = scene().createObject("Typing").addComponent<TextTyping>();
    typing.text = &label(scene(), "Message");
    typing.textSpeed = 0.3f;
    go();
    typing.StartTyping("");
    // 0.2 s is short of the 0.3 s delay, so the routine is still waiting. The next frame makes it
    // 0.4 s, and the routine finds nothing to type and ends.
    frames(1, 0.2f);
    EXPECT_EQ(engine::Scheduler::routineCount(), 1u);
    frames(1, 0.2f);
    EXPECT_EQ(engine::Scheduler::routineCount(), 0u);
    EXPECT_EQ(typing.text->text, "");
}

TEST_F(HudTest, TheCoinStandsStillWhilePausedAndTheTyresKeepTurning) {
    auto& coin = scene().createObject("Coin").addComponent<RotateCoin>();
    // The coin turns by this many degrees per frame, not per second: three running frames give 30,
    // and the two paused ones add nothing.
    coin.rotationvalue = 10;
    auto& tyre = scene().createObject("Tyre").addComponent<rotateTyres>();
    go();
    EXPECT_EQ(tyre.speed, 50);
    frames(3);
    engine::Time::setTimeScale(0);
    frames(2);
    EXPECT_NEAR(turnAbout(coin.object().transform().localRotation, {0, 0, 1}, {1, 0, 0}), 30, 1e-3f);
    // The tyre turns 50 degrees in each of the five frames, 250 in all, which the signed measure
    // gives as 250 - 360 = -110.
    EXPECT_NEAR(turnAbout(tyre.object().transform().localRotation, {1, 0, 0}, {0, 0, 1}), -110, 1e-3f)
        << "250 degrees in five frames, paused or not";
}

namespace {

/// A renderer that has drawn one 2 x 2 frame.
struct FakeFrame : engine::render::Backend {
    bool lastFrame(std::vector<uint8_t>& rgb, int& w, int& h, std::string&) override {
        // Two by two pixels with three colour bytes each make 12 bytes; the size reported below
        // has to agree with that.
        rgb.assign(12, 200);
        w = h = 2;
        return true;
    }
    glm::ivec2 screenSize() const override { return {2, 2}; }
};

struct ScreenshotTest : HudTest {
    testsupport::TempDir dir;
    // Taken when the fixture is built, before SetUp changes the working directory, so that
    // TearDown can return to it.
    std::filesystem::path before = std::filesystem::current_path();
    TakeScreenshot* shots = nullptr;

    void SetUp() override {
        HudTest::SetUp();
        std::filesystem::current_path(dir.path());
        shots = &scene().createObject("Hud").addComponent<TakeScreenshot>();
        go();
    }
    void TearDown() override {
        // The backend is a local variable of the test body, so the global pointer to it is cleared
        // before anything else is taken down.
        engine::render::setBackend(nullptr);
        std::filesystem::current_path(before);
        HudTest::TearDown();
    }
    // The release gets a frame of its own, so the next call counts as a new press and not as a key
    // still held.
    static void pressF9() {
        engine::Input::pressKey("f9");
        frames(1);
        engine::Input::releaseKey("f9");
        frames(1);
    }
};

}  // namespace

TEST_F(ScreenshotTest, F9WritesTheNextFreeNumberAndSkipsTakenNames) {
    dir.write("screenshot1.png", "taken");
    dir.write("screenshot2.png", "taken");
    FakeFrame frame;
    engine::render::setBackend(&frame);
    pressF9();
    // The count holds the number just written: 1 and 2 are taken, so 3 is the first free one, and
    // the second press goes on to 4.
    EXPECT_EQ(shots->screenshotCount, 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "screenshot3.png"));
    pressF9();
    EXPECT_TRUE(std::filesystem::exists(dir / "screenshot4.png"));
    EXPECT_EQ(testsupport::TempDir::read(dir / "screenshot1.png"), "taken");
}

TEST_F(ScreenshotTest, WithAScreenshotFolderNamedTheNumbersAndTheFilesAreThere) {
    testsupport::TempDir pictures;
    pictures.write("screenshot1.png", "taken");
    // The same number is taken in the current folder to show that the search looks in the named
    // folder, where 2 is still free.
    dir.write("screenshot2.png", "in the current folder, not the screenshot folder");
    FakeFrame frame;
    engine::render::setBackend(&frame);
    engine::render::setScreenshotFolder(pictures.path());
    pressF9();
    // The folder setting is global, so it is cleared before the checks and does not reach the
    // following tests.
    engine::render::setScreenshotFolder({});
    EXPECT_EQ(shots->screenshotCount, 2);
    EXPECT_TRUE(std::filesystem::exists(pictures / "screenshot2.png"));
    EXPECT_EQ(testsupport::TempDir::read(dir / "screenshot2.png"), "in the current folder, not the screenshot folder");
}

TEST_F(ScreenshotTest, WithoutARendererThereIsNoFrameToCaptureAndNothingIsWritten) {
    pressF9();
    // Number 1 is chosen although the capture then fails; the count alone therefore does not tell
    // that a file exists.
    EXPECT_EQ(shots->screenshotCount, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "screenshot1.png"));
    EXPECT_EQ(diagnosticsWith("no frame to capture"), 1u);
}

TEST(ScreenshotNames, OnlyPlainNumberedNamesInTheCurrentFolder) {
    const std::pair<const char*, bool> cases[] = {{"screenshot3.png", true},      {"screenshot12.png", true},
                                                  {"screenshot.png", false},      {"screenshot-1.png", false},
                                                  {"../screenshot1.png", false},  {"shots/screenshot1.png", false},
                                                  {"screenshot1.png.txt", false}, {"/tmp/screenshot1.png", false}};
    // A name passes with the fixed word, digits and the extension alone. A missing number, a sign,
    // a folder before it or a further extension each make it fail.
    for (auto [name, ok] : cases) EXPECT_EQ(TakeScreenshot::isScreenshotName(name), ok) << name;
    EXPECT_EQ(TakeScreenshot::fileName(7), "screenshot7.png");
}
