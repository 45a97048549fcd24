// Running scripts: when commands run, waits for log lines, keys, reflected calls, widget actions, scene loads,
// the time scale, screenshots and quitting.
#include "app/script/screen_capture.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "script_fixture.h"
#include "support/temp_dir.h"
#include "support/ui_scene.h"

using app::script::Executor;

namespace apptest {
namespace {

using Frames = std::vector<uint64_t>;

// The expected frames follow from 60 frames a second: 0.5 s is frame 30, and 0.1 s more is 6
// frames, so 36. The last command asks for 0.2 s, frame 12, which has passed by then, so it shares
// frame 36 instead of being skipped or refused.
TEST_F(ScriptTest, CommandsRunOneFrameApartUnlessTimedOtherwise) {
    // Each Bump records how many frames had run when it was called (the run's clock is frames x 1/60 s).
    auto state =
        run("call /Panel Gauge.Bump\n"            // one frame after the start
            "call /Panel Gauge.Bump\n"            // the next frame
            "after 0 call /Panel Gauge.Bump\n"    // together with the previous one
            "at 0.5 call /Panel Gauge.Bump\n"     // 30 frames into the run
            "after 0.1 call /Panel Gauge.Bump\n"  // 6 frames later
            "at 0.2 call /Panel Gauge.Bump\n");   // already past: at once
    EXPECT_EQ(state, Executor::State::Finished) << failure;
    EXPECT_EQ(main->bumpFrames, (Frames{1, 2, 2, 30, 36, 36}));
    // The run stops as soon as the last command is done, so no frame follows the last Bump.
    EXPECT_EQ(framesRun, 36u);
}

// The clock reads 0 before any frame has run, so `at 0` is already due, whereas an untimed first
// command waits for frame 1.
TEST_F(ScriptTest, AtZeroRunsBeforeTheFirstFrame) {
    EXPECT_EQ(run("at 0 call /Panel Gauge.Bump\n"), Executor::State::Finished);
    EXPECT_EQ(main->bumpFrames, (Frames{0}));
    EXPECT_EQ(framesRun, 0u);
}

// Gauge logs the ping during the update of frame 20. The wait ends once that frame is over, and
// the untimed Bump follows one frame later, at 21.
TEST_F(ScriptTest, WaitLogHoldsTheScriptUntilTheLineAppears) {
    main->pingAtFrame = 20;
    auto state = run("wait-log \"ping\" 1\ncall /Panel Gauge.Bump\n");
    EXPECT_EQ(state, Executor::State::Finished) << failure;
    EXPECT_EQ(main->bumpFrames, (Frames{21}));
}

TEST_F(ScriptTest, WaitLogSeesLinesSinceThePreviousCommandAndEachLineServesOneWait) {
    // The start steps log "gauge main started" in frame 1; the first wait sees it, the second needs another.
    auto state = run("wait-log \"gauge main started\"\nwait-log \"gauge main started\" 0.5\n");
    EXPECT_EQ(state, Executor::State::Failed);
    EXPECT_EQ(failure, "test.script:2: wait-log \"gauge main started\" 0.5: no such log line within 0.5 s");
    // The second wait becomes due at frame 2 and gives up 0.5 s, or 30 frames, later.
    EXPECT_EQ(framesRun, 32u);
}

TEST_F(ScriptTest, LogChecksAndWaitsSeeTheWholeRunWhileMemoryKeepsOnlyRecentLines) {
    // 100 lines a frame: within a second the start line and the ping are far older than the log's history.
    main->chatter = 100;
    main->pingAtFrame = 40;
    auto state =
        run("call /Panel Gauge.Bump\n"
            "after 1.5 wait-log \"ping\" 0.1\n"  // logged 50 frames before the wait became due, after the call
            "wait-log \"chatter\"\n"             // a wait ends at the first line after the previous one
            "expect log \"gauge main started\"\n"
            "expect nolog \"never\"\n"
            "wait-log \"ping\" 0.2\n");  // the one ping served the first wait
    EXPECT_EQ(state, Executor::State::Failed);
    EXPECT_EQ(failure, "test.script:6: wait-log \"ping\" 0.2: no such log line within 0.2 s");
    // The ping is gone from the log's memory, so the first wait cannot have found it by searching
    // these lines.
    EXPECT_EQ(std::count(engine::Log::lines().begin(), engine::Log::lines().end(), "ping"), 0);
    // The bound is twice historyLines, so the log may overshoot its history before it drops old
    // lines.
    EXPECT_LE(engine::Log::lines().size(), 2 * engine::Log::historyLines);
}

// The reported number counts from the run's first line, not from the oldest one still held. It is
// 2 + 39 x 100 + 1 = 3903, which holds because Gauge::update logs the ping before that frame's
// chatter and because the inactive Hidden logs no start line.
TEST_F(ScriptTest, ExpectNoLogNamesALineTheLogNoLongerHolds) {
    main->chatter = 100;
    main->pingAtFrame = 40;
    EXPECT_EQ(run("at 1 expect nolog \"ping\"\n"), Executor::State::Failed);
    // Frame 1: two start lines and 100 chatter lines; 38 frames of chatter; then the ping opens frame 40.
    EXPECT_EQ(failure, "test.script:1: expect nolog \"ping\": line 3903 of the log equals it");
}

// Growth is set after frame 1, so the level reads 1.25 in frame 2 and 5.25 in frame 6. `after 0`
// stops the growth before another update; an untimed command would come a frame later, at 6.25.
TEST_F(ScriptTest, WaitValueHoldsTheScriptUntilTheValueComparesOrTimesOut) {
    // The level grows by one each frame from 0.25: the wait ends in the first frame it reads 5.25.
    auto state =
        run("set /Panel Gauge.growth 1\nwait-value /Panel Gauge.level >= 5 1\nafter 0 set /Panel Gauge.growth 0\n");
    EXPECT_EQ(state, Executor::State::Finished) << failure;
    EXPECT_EQ(main->level, 5.25f);
    EXPECT_EQ(run("wait-value /Panel Gauge.label == \"sub\" 0.5\n"), Executor::State::Failed);
    EXPECT_EQ(failure,
              "test.script:1: wait-value /Panel Gauge.label == \"sub\" 0.5: did not hold within 0.5 s: found \"main\"");
    // The frame count starts afresh with each run: the wait is due at frame 1 and expires 30
    // frames later.
    EXPECT_EQ(framesRun, 31u);
}

// The key is pressed after frame 1, so frame 2 is the first update to see it. Gauge records a
// frame when the key goes down, and the 0.1 s before `quit` gives a second press time to show up.
TEST_F(ScriptTest, KeyGoesDownForExactlyOneFrame) {
    EXPECT_EQ(run("key space\nafter 0.1 quit\n"), Executor::State::Quit);
    EXPECT_EQ(main->spaceFrames, (Frames{2}));
}

// The arguments cover a whole number, a float, a bool, a text, an object and a component. `call
// Gauge` picks its target by type and reaches /Panel's Gauge. For Link, the path /Panel stands for
// the Gauge on that object, so sub's next becomes main.
TEST_F(ScriptTest, CallPassesEachKindOfArgument) {
    auto state =
        run("call /Panel Gauge.Add 4\n"
            "call /Panel Gauge.SetLevel 1\n"
            "call Gauge Gauge.SetLit false\n"
            "call /Panel Gauge.Say \"two words\"\n"
            "call /Panel Gauge.Show /Lamp\n"
            "call /Panel/Sub Gauge.Link /Panel\n");
    EXPECT_EQ(state, Executor::State::Finished) << failure;
    EXPECT_EQ(main->count, 7);
    EXPECT_EQ(main->level, 1.0f);
    EXPECT_FALSE(main->lit);
    EXPECT_EQ(main->said, "two words");
    EXPECT_EQ(main->shown.get(), lamp);
    EXPECT_EQ(sub->next.get(), main);
}

// Commands that go through a reference change the object at its far end: Gauge.next.label renames
// sub's label, and Gauge.panel switches off /Panel/Sub. The last check still finds that object by
// its path although it is inactive by then.
TEST_F(ScriptTest, SetWritesFieldsFlagsAndWorldPositionsThroughReferences) {
    auto state =
        run("set /Panel Gauge.count 9\n"
            "set /Panel Gauge.level 2\n"
            "set /Panel Gauge.next.label \"renamed\"\n"
            "set /Panel Gauge.dial.angle 45.5\n"
            "set /Panel/Sub Gauge.enabled false\n"
            "set /Panel/Sub position.z -4\n"
            "set Gauge.panel active false\n"
            "after 0 expect value /Panel/Sub Gauge.label == \"renamed\"\n");
    EXPECT_EQ(state, Executor::State::Finished) << failure;
    EXPECT_EQ(main->count, 9);
    EXPECT_EQ(main->level, 2.0f);
    EXPECT_EQ(main->dial.angle, 45.5f);
    EXPECT_FALSE(sub->enabled());
    // Writing position.z leaves the other world coordinates alone, so x stays at the 5 inherited
    // from /Panel.
    EXPECT_EQ(sub->object().transform().position(), glm::vec3(5, 0, -4)) << "world position under /Panel at x 5";
    EXPECT_FALSE(sub->object().activeSelf());
}

struct RunFailure {
    const char* script;
    const char* reported;
};

std::ostream& operator<<(std::ostream& os, const RunFailure& f) { return os << f.script; }

// ScriptTest is a plain fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in testing::Test a second time.
class RunFailureTest : public ScriptTest, public testing::WithParamInterface<RunFailure> {};

// The scripts have to parse, since runScript reports a parse error as a test failure of its own.
// What goes wrong here can be known only with a scene.
TEST_P(RunFailureTest, StopsTheRunWithTheLineAndTheReason) {
    EXPECT_EQ(run(GetParam().script), Executor::State::Failed);
    EXPECT_NE(failure.find(GetParam().reported), std::string::npos) << failure;
}

// The rows lean on the fixture's scene: /Lamp has no components, and the next of /Panel/Sub's
// Gauge is never set. "argument:" tells a bad argument from a bad target.
const RunFailure kRunFailures[] = {
    {"call /Lamp Gauge.Bump\n", "test.script:1: call /Lamp Gauge.Bump: /Lamp has no Gauge"},
    {"call /Panel Gauge.Link /Lamp\n", "argument: /Lamp has no Gauge"},
    {"call /Panel Gauge.Show /Nope\n", "argument: /Nope names no object"},
    {"click /Panel\n", "test.script:1: click /Panel: /Panel has no button, slider or joystick to touch"},
    {"set /Lamp Gauge.count 1\n", "test.script:1: set /Lamp Gauge.count 1: /Lamp has no Gauge"},
    {"set /Panel/Sub Gauge.next.count 1\n", "Gauge.next on /Panel/Sub is empty"},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunFailureTest, testing::ValuesIn(kRunFailures));

// `load` runs after frame 1 and the scene changes at the end of a frame, so the check in the same
// instant still finds "checks" and the one a frame later finds "Other".
TEST_F(ScriptTest, LoadRefusesNamesOutsideTheBuildListAndChangesSceneAtTheFrameEnd) {
    engine::SceneManager::setBuildList({{"checks", "-"}, {"Other", "-"}});
    engine::SceneManager::setLoader(
        [](const engine::BuildEntry& e, std::vector<std::string>&) { return std::make_unique<engine::Scene>(e.name); });
    EXPECT_EQ(run("load Other\nafter 0 expect scene checks\nexpect scene Other\n"), Executor::State::Finished)
        << failure;
    EXPECT_EQ(run("load Nowhere\n"), Executor::State::Failed);
    EXPECT_EQ(failure, "test.script:1: load Nowhere: \"Nowhere\" is not a scene of the build list (checks, Other)");
}

TEST(ScriptTouches, ClicksAndSlidesReachTheControlsThroughHitTesting) {
    testui::UiScene ui;
    Gauge& gauge = ui.canvas->addComponent<Gauge>();
    auto& horn =
        ui.add("Horn", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}}).addComponent<engine::ui::Button>();
    // The button calls the gauge's Bump, so bumpFrames shows whether and when the click arrived.
    horn.onClick = {engine::Binding{engine::ComponentRef(&gauge), "Bump", {}, false}};
    ui.add("Throttle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {300, 40}})
        .addComponent<engine::ui::Slider>();
    ui.go();

    ScriptRun r = runScript(
        "click /Canvas/Horn\n"
        "slide /Canvas/Throttle 0.75\n"
        "expect value /Canvas/Throttle Slider.value == 0.75\n"
        "expect value /Canvas/Horn RectTransform.anchoredPosition.x == -200\n");
    EXPECT_EQ(r.state, Executor::State::Finished) << r.failure;
    EXPECT_EQ(gauge.bumpFrames, (Frames{2}));  // clicked after frame 1, delivered in frame 2

    // This run has an executor of its own and presses nothing, so there is no touch to release.
    r = runScript("release /Canvas/Horn\n");
    EXPECT_EQ(r.state, Executor::State::Failed);
    EXPECT_EQ(r.failure, "test.script:1: release /Canvas/Horn: /Canvas/Horn is not pressed; press it first");
}

// Frames go on at scale 0: the check is due one frame after the command and is still reached.
TEST_F(ScriptTest, TimescaleSetsTheGlobalScale) {
    EXPECT_EQ(run("timescale 0\nexpect timescale == 0\n"), Executor::State::Finished) << failure;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ScriptTest, QuitEndsTheScriptBeforeTheRest) {
    app::script::Script script;
    ASSERT_TRUE(app::script::parseScript("quit\nexpect scene Menu\n", script).empty());
    Executor exec(std::move(script), kDt, ".");
    exec.beforeFrame(0);
    engine::FrameLoop::frame(static_cast<float>(kDt));
    EXPECT_EQ(exec.beforeFrame(1), Executor::State::Quit);
    EXPECT_EQ(exec.pendingLine(), 2);
}

TEST_F(ScriptTest, ScreenshotWithoutARendererIsANoteAndWithOneWritesNamedFiles) {
    EXPECT_EQ(run("screenshot menu\n"), Executor::State::Finished);
    ASSERT_FALSE(engine::Log::diagnostics().empty());
    EXPECT_EQ(engine::Log::diagnostics().back(),
              "test.script:1: screenshot menu: no frame to capture (frames are drawn only with --screenshot-dir DIR)");

    std::vector<std::filesystem::path> written;
    app::setScreenCapture([&](const std::filesystem::path& file) {
        written.push_back(file);
        return file.stem() == "broken" ? std::string("disk full") : std::string();
    });
    testsupport::TempDir dir;
    screenshotDir = dir / "shots";
    EXPECT_EQ(run("screenshot menu\nscreenshot level.png\n"), Executor::State::Finished) << failure;
    // "menu" gains the .png ending, while "level.png" keeps the one it has.
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{screenshotDir / "menu.png", screenshotDir / "level.png"}));
    EXPECT_EQ(run("screenshot broken\n"), Executor::State::Failed);
    EXPECT_NE(failure.find("cannot write " + (screenshotDir / "broken.png").string() + ": disk full"),
              std::string::npos);
    // The capture holds a reference to the local `written`, so it must be removed before the test
    // returns. The checks since it was set are EXPECTs, which do not leave the test early.
    app::setScreenCapture({});
}

}  // namespace
}  // namespace apptest
