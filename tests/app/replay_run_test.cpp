// Replays played by the real executable on the real content, and a level recorded in-process with frame times
// that vary as a window's do.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/level_view.h"
#include "app/open_content.h"
#include "app/replay/content_hash.h"
#include "app/replay/replay_file.h"
#include "app/replay/session.h"
#include "busline_process.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"
#include "engine/ui/ui_system.h"
#include "game/driving/game_control.h"
#include "game/shared/run_wide.h"

namespace {

using app::replay::Replay;

// A fatal assertion can't be used in a function that returns a value, so a file that can't be read
// marks the test as failed and the caller still gets a Replay to go on with. Callers assert that
// they found their frame before they index into it.
Replay checkedReplay(const std::string& name) {
    Replay r;
    std::string error;
    EXPECT_TRUE(app::replay::readFile(std::string(BUSLINE_TEST_DIR) + "/replays/" + name, r, error)) << error;
    return r;
}

// Writing the replay anew gives the changed recording a checksum that fits, so an edit made by a
// test reaches the playback instead of being refused as damage. The exit code is 1 when the
// playback departs from the recording and 2 when the replay is refused.
testsupport::ProcessResult replayCheck(const testsupport::TempDir& dir, const Replay& r) {
    std::string error;
    EXPECT_TRUE(app::replay::writeFile(dir / "run.blreplay", r, error)) << error;
    return testsupport::runBusline(dir.path().string(), dir, "replay run.blreplay --check");
}

TEST(ReplayRun, OneChangedInputFailsTheCheckAtItsFrame) {
    testsupport::TempDir dir;
    Replay r = checkedReplay("city_level1.blreplay");
    // The first slide of the throttle: its finger goes a little further up the slider.
    size_t frame = 0;
    // Stops at the first frame whose second touch is a move. The size is tested first, so frames
    // with fewer than two touches are never indexed.
    while (frame < r.frames.size() && (r.frames[frame].touches.size() < 2 ||
                                       r.frames[frame].touches[1].event.kind != engine::PointerEvent::Kind::Move))
        ++frame;
    ASSERT_LT(frame, r.frames.size());
    // A smaller y is further up. The recorded digests are left as they were, so the changed slide
    // must show up as a difference in the world's state, and in this very frame.
    r.frames[frame].touches[1].event.position.y -= 20;
    testsupport::ProcessResult run = replayCheck(dir, r);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("frame " + std::to_string(frame) + " ("), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the world's state differs from the recording"), std::string::npos) << run.err;
}

TEST(ReplayRun, APressThatLandsElsewhereIsNamed) {
    testsupport::TempDir dir;
    Replay r = checkedReplay("city_level1.blreplay");
    size_t frame = 0;
    // Looks for the first frame whose first touch names a control, since a touch may carry an
    // empty name.
    while (frame < r.frames.size() && (r.frames[frame].touches.empty() || r.frames[frame].touches[0].control.empty()))
        ++frame;
    ASSERT_LT(frame, r.frames.size());
    // Copied before the name is overwritten, because the message must give both the control that
    // was really hit and the one in the recording.
    const std::string control = r.frames[frame].touches[0].control;
    // The position stays the same, so the press still lands on the original control and only the
    // recorded name is wrong.
    r.frames[frame].touches[0].control = "/Canvas/Elsewhere";
    testsupport::ProcessResult run = replayCheck(dir, r);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("frame " + std::to_string(frame) + " ("), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": a press lands on " + control + ", the recording has it on /Canvas/Elsewhere"),
              std::string::npos)
        << run.err;
}

TEST(ReplayRun, AReplayOfAnotherVersionOrABrokenFileIsRefused) {
    testsupport::TempDir dir;
    Replay r = checkedReplay("city_level1.blreplay");
    r.gameVersion = "0.0.1";
    testsupport::ProcessResult run = replayCheck(dir, r);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("run.blreplay is refused: it was recorded by game version 0.0.1, this is version"),
              std::string::npos)
        << run.err;

    // Cut after encoding and written directly as bytes, because writeFile could only produce a
    // complete replay.
    dir.write("cut.blreplay", app::replay::encode(checkedReplay("city_level1.blreplay")).substr(0, 100));
    run = testsupport::runBusline(dir.path().string(), dir, "replay cut.blreplay --check");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cut.blreplay: byte "), std::string::npos) << run.err;
}

/// A level in-process through the session, driven by touches between frames whose times vary.
class ReplaySessionTest : public testing::Test {
protected:
    void SetUp() override { startRun(); }
    /// A fresh run: the engine as at start-up, the game's content open, touches and physics installed.
    static void startRun() {
        // Clears what an earlier run left in the engine and in the game's run-wide values before
        // the content is opened. The test below calls this a second time between recording and
        // playback.
        engine::FrameLoop::resetForTests();
        resetRunWideValues();
        ASSERT_TRUE(app::openGameContent(BUSLINE_CONTENT_DIR));
        engine::ui::install();
        engine::Physics::install();
    }
    void TearDown() override {
        // The scenes are unloaded before the engine and the run-wide values they use are reset.
        engine::SceneManager::unloadAll();
        engine::FrameLoop::resetForTests();
        resetRunWideValues();
    }
};

TEST_F(ReplaySessionTest, ARunWithVaryingFrameTimesPlaysBackExactly) {
    // Filled by the session's callback, which captures it by reference, so it must be declared
    // outside the block that holds the session. It stays empty if the callback never runs.
    std::optional<Replay> recorded;
    {
        app::replay::Session session(
            {app::replay::contentHash(BUSLINE_CONTENT_DIR), 1, [&](const Replay& r) { recorded = r; }, {}});
        engine::Prefs::setInt("ModeNo", 1);
        engine::Prefs::setInt("levelno", 1);
        ASSERT_TRUE(engine::SceneManager::loadNow(engine::SceneManager::indexOf("GameScene")));
        for (int i = 0; i < 900; ++i) {
            // What a player does in the first seconds: the objective, a control style, the throttle.
            if (GameControl* gc = GameControl::gameController.get()) {
                // Holds the problem reported by a touch; empty means that it worked or that this
                // frame has none.
                std::string touch;
                if (i == 30)
                    touch = engine::ui::click(*app::autoplay::buttonFor(gc->ObjectiveDialoge.get(), "objectiveok"));
                if (i == 60)
                    touch = engine::ui::click(*app::autoplay::buttonFor(gc->controldialoge.get(), "ButtonControl"));
                if (i == 90) touch = engine::ui::slide(gc->trainSlider->object(), 1.5f);
                ASSERT_EQ(touch, "") << "frame " << i;
            }
            // The times swing around 1/60 s between about 6.7 ms (factor 0.4) and 26.7 ms (factor
            // 1.6), so the number of fixed steps that fit in a frame varies too.
            session.step(static_cast<float>(1 / 60.0 * (1 + 0.6 * std::sin(i * 0.7))));
        }
        session.end();
    }
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->frames.size(), 900u);
    // Shows that the varied times were recorded as they were: about 23.2 ms for frame 10 and 26.5
    // ms for frame 11.
    EXPECT_NE(recorded->frames[10].dt, recorded->frames[11].dt);

    startRun();  // the playback starts from nothing the recording left behind
    app::replay::Session playback({});
    std::string error;
    // The loop below passes a constant 1/60 to step, unlike the recording, so the playback can
    // only match if it takes its frame times from the replay.
    ASSERT_TRUE(playback.play(*recorded, true, error)) << error;
    while (playback.beforeFrame(0) == app::FrameDriver::State::Running) playback.step(1 / 60.0f);
    // The loop also ends when the playback fails, so the final state has to be told apart here.
    EXPECT_EQ(playback.beforeFrame(0), app::FrameDriver::State::Finished) << playback.failure();
}

}  // namespace
