// Timer and fuel: the countdown drains the bar a unit a second, warns once at 15 %, loses the level after zero,
// stands still while paused, and a refill fills the bar a unit a frame before the clock starts again.
#include <gtest/gtest.h>

#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {
struct TimerTest : LevelSceneTest {
    TimeerScript& timer() { return the<TimeerScript>(); }
    engine::ui::Slider& bar() { return *timer().timebar; }
    std::string percent() { return timer().percentgText->text; }
    /// Starts a level with this limit and its countdown, as the control-style choice does.
    void startWith(float minutes) {
        options.minutes = {minutes, minutes, minutes};
        play();
        Constants::starttime = true;
        timer().settime();
    }
    /// Ticks until the bar holds `value` (at most `limit` seconds).
    void drainTo(float value, float limit = 200) {
        for (int f = 0; f < limit * 60 && bar().value() > value; ++f) frame();
    }
};
}  // namespace

TEST_F(TimerTest, TheBarDrainsASecondPerSecondAndWarnsOnceAtFifteenPercent) {
    startWith(2);
    EXPECT_EQ(bar().maxValue(), 120);
    EXPECT_EQ(bar().value(), 120);
    seconds(1.01f);
    EXPECT_EQ(timer().sec, 119);
    EXPECT_EQ(timer().seconds->text, "119");
    EXPECT_EQ(percent(), "99%");
    drainTo(20);
    EXPECT_FALSE(shown("/Canvas/FuelShort"));
    drainTo(19);
    EXPECT_EQ(percent(), "15%");
    EXPECT_TRUE(timer().fuelOnceDone);
    EXPECT_TRUE(shown("/Canvas/FuelShort"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(timer().percentgText->color, glm::vec4(1, 0, 0, 1));
    // The countdown has ended: even at normal speed nothing drains until the dialog starts it again.
    engine::Time::setTimeScale(1);
    seconds(3);
    EXPECT_EQ(bar().value(), 19);
}

TEST_F(TimerTest, AHalfMinuteLimitSkipsFifteenPercentAndGivesNoWarning) {
    startWith(0.5f);
    std::vector<std::string> shownPercents;
    while (bar().value() > 3) {
        frame();
        if (shownPercents.empty() || shownPercents.back() != percent()) shownPercents.push_back(percent());
    }
    EXPECT_NE(std::find(shownPercents.begin(), shownPercents.end(), "16%"), shownPercents.end());
    EXPECT_EQ(std::find(shownPercents.begin(), shownPercents.end(), "15%"), shownPercents.end());
    auto at16 = std::find(shownPercents.begin(), shownPercents.end(), "16%");
    EXPECT_EQ(*(at16 + 1), "13%");
    EXPECT_FALSE(timer().fuelOnceDone);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TimerTest, TheLevelIsLostOneTickAfterTheLabelShowsZero) {
    startWith(2);
    timer().sec = 1;
    seconds(1.01f);
    EXPECT_EQ(timer().seconds->text, "0");
    EXPECT_FALSE(the<GameCompleteScript>().done);
    seconds(1);
    EXPECT_TRUE(the<GameCompleteScript>().done);
    EXPECT_EQ(engine::Log::lines().back(), "level Fail");
    EXPECT_EQ(the<GameCompleteScript>().cause, FailCause::TimeUp);
}

TEST_F(TimerTest, TheClockStandsStillWhilePausedAndBeforeTheObjectiveIsClosed) {
    startWith(2);
    controls().PauseButtonClicked(nullptr);
    seconds(5);
    EXPECT_EQ(timer().sec, 120);
    controls().ResumeButtonClicked(nullptr);
    Constants::starttime = false;
    seconds(3);
    EXPECT_EQ(timer().sec, 120);
    Constants::starttime = true;
    seconds(1.01f);
    EXPECT_EQ(timer().sec, 119);
}

TEST_F(TimerTest, ARefillFillsAUnitAFrameAndRestartsTheClockWhenThePanelHasClosed) {
    options.closingLength = 0.75f;
    startWith(2);
    drainTo(48);
    EXPECT_EQ(percent(), "40%");
    timer().ResetTime();
    EXPECT_EQ(timer().sec, 120);
    EXPECT_EQ(timer().percentgText->color, glm::vec4(0, 1, 0, 1));
    std::vector<float> values;
    for (int f = 0; f < 72; ++f) {
        frame();
        values.push_back(bar().value());
    }
    EXPECT_EQ(values.front(), 49);
    EXPECT_EQ(values.back(), 120);
    EXPECT_EQ(percent(), "100 %");
    for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i], values[i - 1] + 1);
    frame();  // the full bar is seen: the panel is asked to close and the clock waits for it
    auto& panel = the<engine::Animator>();
    EXPECT_TRUE(panel.GetBool("close"));
    EXPECT_FALSE(panel.GetBool("open"));
    seconds(0.7f);
    EXPECT_EQ(timer().sec, 120);
    seconds(1.1f);  // 0.75 s for the panel, then the first tick
    EXPECT_EQ(timer().sec, 119);
}

TEST_F(TimerTest, AfterARefillTheWarningDoesNotComeAgain) {
    startWith(2);
    drainTo(19);
    controls().FuelDialogeNo();
    timer().ResetTime();
    seconds(3);  // full again and counting
    drainTo(18, 200);
    EXPECT_FALSE(shown("/Canvas/FuelShort"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TimerTest, ALevelWithoutALimitIsReportedAndTheNearestLimitServes) {
    options.levels = 3;
    options.minutes = {1};
    engine::Prefs::setInt(keys::levelno, 3);
    play();
    timer().settime();
    EXPECT_EQ(diagnosticsWith("no time limit for level 3 (the list has 1)"), 1u);
    EXPECT_EQ(bar().maxValue(), 60);
}
