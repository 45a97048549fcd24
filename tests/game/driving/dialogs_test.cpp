// The in-game dialogs: control style, pause and the Escape key, the scene changes of the end dialogs, the
// objective, fuel refusal, rate-us, links, fast-forward and the video-ad refill.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {
/// A video service whose showing flag the test sets.
struct HeldVideo : ads::VideoService {
    // The flag is a reference to a variable in the test body, so the test can still end the video
    // after ownership of the service has moved to installVideo.
    bool& showing;
    explicit HeldVideo(bool& s) : showing(s) {}
    bool isReady(std::string_view) override { return true; }
    // The assignment is also the return value: starting a video sets the shared flag and reports
    // success in one step.
    bool play(std::string_view) override { return showing = true; }
    bool isShowing() override { return showing; }
};

struct DialogTest : LevelSceneTest {
    // Reads the saved level number. The tests compare it with LevelManager::LevelNumber, the level
    // the running scene has taken up, because a button changes the first at once and the second
    // after the new scene has started.
    static int levelno() { return engine::Prefs::getInt(keys::levelno); }
    /// Lets a requested scene change happen and the new scene start.
    static void settle() { frames(2); }
};
}  // namespace

// Runs three styles, each unpaused and paused, with a fresh scene per combination. The handlers
// are called through member pointers, so one body serves all three.
TEST_F(DialogTest, EachControlStyleShowsItsControlsAndStartsTheCountdownUnlessPaused) {
    struct Case {
        void (GameControl::*choose)();
        bool buttons, wheel, tiltBrake, brake;
    };
    // Tilt steering brings its own brake and hides the ordinary one. The wheel and the buttons
    // share the ordinary brake, so exactly one of the two brakes is visible in each row.
    const Case cases[] = {{&GameControl::TiltControl, false, false, true, false},
                          {&GameControl::SteeringControl, false, true, false, true},
                          {&GameControl::ButtonControl, true, false, false, true}};
    for (const Case& c : cases)
        for (bool paused : {false, true}) {
            // Two digits are enough to name the style in a failure: 00 is tilt, 01 the wheel and
            // 10 the buttons.
            SCOPED_TRACE(std::to_string(c.buttons) + std::to_string(c.wheel) + (paused ? " paused" : ""));
            play();
            if (paused) controls().PauseButtonClicked(nullptr);
            (controls().*c.choose)();
            // The start flag is set even while paused, so it does not prove that the countdown
            // runs; the seconds checked below do.
            EXPECT_TRUE(Constants::starttime);
            EXPECT_FALSE(shown("/Canvas/ControlStyle"));
            EXPECT_EQ(shown("/Canvas/Controls/SteerButtons"), c.buttons);
            EXPECT_EQ(shown("/Canvas/Controls/SteerWheel"), c.wheel);
            EXPECT_EQ(shown("/Canvas/Controls/TiltBrake"), c.tiltBrake);
            EXPECT_EQ(shown("/Canvas/Controls/Brake"), c.brake);
            // With the countdown started the timer holds the full 120 seconds. While paused it was
            // not started and still reads 0.
            EXPECT_EQ(the<TimeerScript>().sec, paused ? 0 : 120);
            // The paused case leaves the global time scale at 0, so it is put back before the next
            // scene is played.
            engine::Time::setTimeScale(1);
        }
}

TEST_F(DialogTest, EscapeOpensThePauseDialogOnceAndResumeUnfreezes) {
    play();
    engine::Input::pressKey("escape");
    frame();
    engine::Input::releaseKey("escape");
    EXPECT_TRUE(shown("/Canvas/Pause"));
    EXPECT_TRUE(controls().isGamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Pausing also disables the sound sources, and resuming has to enable both again, as checked
    // at the end.
    EXPECT_FALSE(the<SoundManager>().source1->enabled());
    engine::Time::setTimeScale(0.5f);  // a second Escape must not pause again (which would set 0)
    engine::Input::pressKey("escape");
    frame();
    engine::Input::releaseKey("escape");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    controls().ResumeButtonClicked(nullptr);
    EXPECT_FALSE(shown("/Canvas/Pause"));
    EXPECT_FALSE(controls().isGamePause);
    // Resuming sets the scale to 1 outright. It does not go back to the 0.5 that was in force just
    // before.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(the<SoundManager>().source1->enabled());
    EXPECT_TRUE(the<SoundManager>().source2->enabled());
}

TEST_F(DialogTest, RestartFromThePauseDialogReplaysTheSameLevel) {
    engine::Prefs::setInt(keys::levelno, 2);
    play();
    // The address of the old controls is kept for comparison alone. A different address after
    // settling shows that the scene was really built anew and not merely reset.
    GameControl* before = &controls();
    controls().PauseButtonClicked(nullptr);
    controls().RestartButtonClicked(nullptr);
    // Time must run again as soon as the button is handled, before the scene change, or the new
    // scene would start frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    settle();
    EXPECT_NE(&controls(), before);
    EXPECT_EQ(levelno(), 2);
    EXPECT_EQ(LevelManager::LevelNumber, 2);
    EXPECT_EQ(engine::SceneManager::activeIndex(), 1);
}

TEST_F(DialogTest, ReplayAfterAWinPlaysTheLevelJustWon) {
    options.levels = 10;
    // Each level needs its own time limit, so ten levels get ten entries of 2 minutes.
    options.minutes.assign(10, 2);
    struct Case {
        int won, replayed;
    };
    // A middle level, the last one and the first. The last matters most, because going on from
    // level 10 wraps to level 1, while a replay has to stay at 10.
    for (const Case& c : {Case{6, 6}, Case{10, 10}, Case{1, 1}}) {
        SCOPED_TRACE(c.won);
        engine::Prefs::setInt(keys::levelno, c.won);
        play();
        the<GameCompleteScript>().LevelComplete();
        controls().LevelCompleteRestart(nullptr);
        // The saved number has to be right before the scene changes, since the new scene picks its
        // level from it; the check after settling confirms that it did.
        EXPECT_EQ(levelno(), c.replayed);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        settle();
        EXPECT_EQ(LevelManager::LevelNumber, c.replayed);
    }
}

TEST_F(DialogTest, NextLevelAfterTheLastLevelPlaysLevelOne) {
    options.levels = 10;
    options.minutes.assign(10, 2);
    engine::Prefs::setInt(keys::levelno, 10);
    play();
    the<GameCompleteScript>().LevelComplete();
    // The handler takes the pressed object and shrinks it to 0.8 as feedback. Any object with a
    // transform will do here, so the dialog itself is passed.
    engine::Object& next = at("/Canvas/Complete");
    controls().NextLevelButtonClicked(&next);
    EXPECT_EQ(next.transform().localScale, glm::vec3(0.8f));
    settle();
    EXPECT_EQ(LevelManager::LevelNumber, 1);
    EXPECT_TRUE(shown("/LevelManager/Level1"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DialogTest, MainMenuLeavesForSceneZeroAtNormalSpeed) {
    play();
    // Leaving from the pause dialog is the demanding case, because the time scale is 0 at that
    // moment and must be 1 in the menu scene.
    controls().PauseButtonClicked(nullptr);
    controls().MainMenuClicked(nullptr);
    settle();
    EXPECT_EQ(engine::SceneManager::activeIndex(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DialogTest, FastForwardStopsWorkingOnceTheLevelIsWon) {
    play();
    controls().BusDoor();
    controls().FastForward(3);
    EXPECT_EQ(engine::Time::timeScale(), 3);
    // Winning stops time by setting the scale to 0. The second FastForward must not set it to 3
    // again, or the finished level would run on behind its dialog.
    the<GameCompleteScript>().LevelComplete();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    controls().FastForward(3);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(DialogTest, TheObjectiveAndTheRateUsButtonsCloseTheirDialogs) {
    play();
    EXPECT_TRUE(shown("/Canvas/Objective"));
    controls().objectiveok();
    EXPECT_FALSE(shown("/Canvas/Objective"));
    EXPECT_TRUE(Constants::starttime);

    // The counter starts at 1 so that both outcomes can be told apart: declining leaves it at 1,
    // accepting turns it into -1.
    engine::Prefs::setInt(keys::rateuscounter, 1);
    at("/Canvas/RateUs").setActive(true);
    controls().RateUs_NotNow();
    EXPECT_FALSE(shown("/Canvas/RateUs"));
    EXPECT_EQ(engine::Prefs::getInt(keys::rateuscounter), 1);
    // The first button closed the dialog, so it is opened again to see the second one close it
    // too.
    at("/Canvas/RateUs").setActive(true);
    controls().RateUs_IlikeIt();
    EXPECT_FALSE(shown("/Canvas/RateUs"));
    EXPECT_EQ(engine::Prefs::getInt(keys::rateuscounter), -1);
}

TEST_F(DialogTest, RefusingTheRefillLetsTheCountdownGoOnFromFifteenPercent) {
    play();
    controls().ButtonControl();
    TimeerScript& timer = the<TimeerScript>();
    while (!shown("/Canvas/FuelShort") && timer.sec > 0) frame();
    // The wait above also ends when the timer reaches 0, so a dialog that never opens fails here
    // instead of looping forever. The bar reads 19 of 120, which is 15.8 percent.
    ASSERT_EQ(timer.timebar->value(), 19);
    controls().FuelDialogeNo();
    EXPECT_FALSE(shown("/Canvas/FuelShort"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The extra hundredth of a second keeps rounding of the frame times from leaving the second
    // tick just out of reach: 19 - 2 = 17.
    seconds(2.01f);
    EXPECT_EQ(timer.timebar->value(), 17);
    // The bar is still below the threshold at 17, yet a refusal must not be followed by the same
    // question again.
    EXPECT_FALSE(shown("/Canvas/FuelShort"));
}

TEST_F(DialogTest, ALinkButtonHandsItsLinkOn) {
    play();
    controls().OpenOtherUrl("https://example.org/rate");
    EXPECT_EQ(diagnosticsWith("the link is https://example.org/rate"), 1u);
}

TEST_F(DialogTest, TheVideoRefillWaitsForTheVideoToEndThenOpensThePanelAndRefills) {
    bool showing = true;
    ads::installVideo(std::make_unique<HeldVideo>(showing));
    play();
    controls().ButtonControl();
    TimeerScript& timer = the<TimeerScript>();
    seconds(10.01f);
    EXPECT_EQ(timer.timebar->value(), 110);
    controls().CheckVideoAd();
    seconds(2);  // the video plays: the countdown goes on and the panel stays as it is
    EXPECT_FALSE(the<engine::Animator>().GetBool("open"));
    EXPECT_EQ(timer.timebar->value(), 108);
    showing = false;
    // The end of the video is noticed after a short wait, not in the frame in which the flag
    // drops, so 0.6 seconds are allowed for it.
    seconds(0.6f);
    EXPECT_TRUE(the<engine::Animator>().GetBool("open"));
    EXPECT_FALSE(the<engine::Animator>().GetBool("close"));
    // The seconds are back at 120 at this point, whereas the bar is merely required to have risen
    // above the 108 it showed during the video.
    EXPECT_EQ(timer.sec, 120);
    EXPECT_GT(timer.timebar->value(), 108);
}
