// Level end: the win pays and advances, the loss shows the fail dialog, both freeze the game, and only the first
// end of a scene load counts.
#include <gtest/gtest.h>

#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {
// Looks the component up on each call instead of keeping a reference, so end() still fits after a
// test has called play() again.
struct EndTest : LevelSceneTest {
    GameCompleteScript& end() { return the<GameCompleteScript>(); }
    static int saved(std::string_view key) { return engine::Prefs::getInt(key); }
};
}  // namespace

TEST_F(EndTest, AWinPaysAdvancesUnlocksAndFreezesBehindTheCompleteDialog) {
    engine::Prefs::setInt(keys::ModeNo, 2);
    engine::Prefs::setInt(keys::levelno, 3);
    engine::Prefs::setInt(keys::cash, 500);
    play();
    end().LevelComplete();
    EXPECT_TRUE(end().done);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Log::lines().back(), "level complete");
    EXPECT_TRUE(Constants::LevelOver);
    // The reward is checked as a range with both ends included: from the 500 saved above, the new
    // total must lie between 2100 and 2599.
    int reward = saved(keys::cash) - 500;
    EXPECT_GE(reward, 1600);
    EXPECT_LE(reward, 2099);
    EXPECT_EQ(end().totalCashText->text, std::to_string(saved(keys::cash)));
    EXPECT_TRUE(shown("/Canvas/Complete"));
    EXPECT_EQ(saved(keys::levelno), 4);
    // The unlock key is built from the mode and the level just reached, not the one won: winning
    // level 3 in mode 2 writes the key for level 4.
    EXPECT_EQ(saved("mode2unlocklevelno4"), 1);
    EXPECT_FALSE(the<SoundManager>().source1->enabled());
    EXPECT_FALSE(the<SoundManager>().source2->enabled());
}

TEST_F(EndTest, WinningTheLastLevelWrapsToLevelOneAndUnlocksNothing) {
    // Ten levels make level 10 the last one, and the minutes table is given the same length.
    options.levels = 10;
    options.minutes.assign(10, 2);
    engine::Prefs::setInt(keys::ModeNo, 1);
    engine::Prefs::setInt(keys::levelno, 10);
    play();
    end().LevelComplete();
    EXPECT_EQ(saved(keys::levelno), 1);
    EXPECT_FALSE(engine::Prefs::hasKey("mode1unlocklevelno11"));
    EXPECT_FALSE(engine::Prefs::hasKey("mode1unlocklevelno1"));
}

TEST_F(EndTest, EverySecondWinAsksForARatingUntilThePlayerAgrees) {
    struct Case {
        int counter;  // -2: missing
        std::vector<int> after;
        std::vector<bool> asked;
    };
    // Each win moves the counter between 0 and 1, and the dialog appears on the step from 1 back
    // to 0. From 0 three wins leave 1, 0, 1 and ask on the second. A missing counter behaves like
    // 0, while -1 stays put and never asks.
    const Case cases[] = {
        {-2, {1, 0, 1}, {false, true, false}},
        {0, {1, 0, 1}, {false, true, false}},
        {1, {0, 1, 0}, {true, false, true}},
        {-1, {-1, -1, -1}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // gtest calls SetUp once per test, not per table row, so it is called again here for each
        // case.
        SetUp();
        if (c.counter != -2) engine::Prefs::setInt(keys::rateuscounter, c.counter);
        std::vector<int> after;
        std::vector<bool> asked;
        for (size_t win = 0; win < c.after.size(); ++win) {
            // Each win needs its own load, because a second end within one load is ignored.
            play();
            EXPECT_TRUE(engine::Prefs::hasKey(keys::rateuscounter));
            end().LevelComplete();
            after.push_back(saved(keys::rateuscounter));
            asked.push_back(shown("/Canvas/RateUs"));
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(EndTest, OnlyTheFirstEndOfALevelCounts) {
    struct Case {
        const char* first;
        const char* then;
    };
    // The pair of two wins matters as much as the mixed ones: a repeat must not pay or advance a
    // second time.
    const Case cases[] = {{"win", "fail"}, {"fail", "win"}, {"fail", "timeup"}, {"timeup", "win"}, {"win", "win"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        SetUp();
        engine::Prefs::setInt(keys::levelno, 2);
        play();
        auto run = [&](std::string_view what) {
            if (what == "win")
                end().LevelComplete();
            else if (what == "fail")
                end().LevelFail();
            else
                end().TimeUp();
        };
        run(c.first);
        // Comparing the whole store and the whole log catches a stray write by the second end
        // whatever key or line it touches.
        auto keysAfterFirst = engine::Prefs::all();
        auto linesAfterFirst = engine::Log::lines();
        bool complete = shown("/Canvas/Complete"), fail = shown("/Canvas/Fail");
        // This also gives the last check its force: a second end that took effect would set the
        // scale back to 0.
        engine::Time::setTimeScale(1);  // as a dialog button would
        run(c.then);
        EXPECT_EQ(engine::Prefs::all(), keysAfterFirst);
        EXPECT_EQ(engine::Log::lines(), linesAfterFirst);
        EXPECT_EQ(shown("/Canvas/Complete"), complete);
        EXPECT_EQ(shown("/Canvas/Fail"), fail);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(EndTest, ALossShowsTheFailDialogWithItsOwnLogLine) {
    for (auto [op, line] :
         {std::pair{&GameCompleteScript::LevelFail, "level Fail"}, std::pair{&GameCompleteScript::TimeUp, "Time up"}}) {
        SCOPED_TRACE(line);
        SetUp();
        play();
        (end().*op)();
        EXPECT_EQ(engine::Log::lines().back(), line);
        EXPECT_TRUE(shown("/Canvas/Fail"));
        EXPECT_FALSE(shown("/Canvas/Complete"));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        // Only the win sets this flag; after a loss the level is frozen but not marked as over.
        EXPECT_FALSE(Constants::LevelOver);
        EXPECT_FALSE(the<SoundManager>().source2->enabled());
    }
}

TEST_F(EndTest, ADelayedFailWaitsInScaledTimeAndLosesToAnEarlierWin) {
    play();
    end().gameFail();
    // The delay lies between 1.1 and 1.3 seconds: nothing has ended after the first wait, and the
    // further 0.2 s brings the loss.
    seconds(1.1f);
    EXPECT_FALSE(end().done);
    seconds(0.2f);
    EXPECT_TRUE(end().done);
    EXPECT_EQ(engine::Log::lines().back(), "level Fail");

    play();
    end().gameFail();
    end().LevelComplete();
    // The win has set the scale to 0, where a delay in scaled time would never run out. Unfreezing
    // and waiting 2 s lets the pending loss come due, so the test shows that it is ignored and not
    // merely still waiting.
    engine::Time::setTimeScale(1);
    seconds(2);
    EXPECT_TRUE(shown("/Canvas/Complete"));
    EXPECT_FALSE(shown("/Canvas/Fail"));
}

TEST_F(EndTest, TheNextSceneLoadStartsAFreshLevel) {
    play();
    end().LevelComplete();
    controls().NextLevelButtonClicked(nullptr);
    frames(2);
    EXPECT_FALSE(end().done);
    // This flag is static and outlives the scene, so a load has to clear it; otherwise the next
    // level would start out as already over.
    EXPECT_FALSE(Constants::LevelOver);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The win has already saved the next level, and the new load takes its number from there.
    EXPECT_EQ(LevelManager::LevelNumber, 2);
}
