// The result screen's rules: the stars from the stops and the braking, the best kept per level and mode, the
// driving record's hard braking and jolts, and the fail dialog's cause that the first loss of a level names.
#include "game/driving/level_results.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/driving/driving_record.h"
#include "game/shared/star_marks.h"
#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

TEST(LevelStars, OneForTheWinOneForAccurateStopsOneForNoHardBraking) {
    struct Case {
        int stops;
        float mean;
        int hardBrakes;
        int stars;
    };
    const Case cases[] = {
        {2, 0.5f, 0, 3},  {2, 3.0f, 0, 3},  // on the line still counts as accurate
        {2, 3.01f, 0, 2}, {1, 1.0f, 1, 2},
        {2, 8.0f, 4, 1},  {0, 0.0f, 0, 3},  // a level of parking bays has no bays to miss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stops) + " stops, " + std::to_string(c.mean) + " m, " +
                     std::to_string(c.hardBrakes) + " hard");
        EXPECT_EQ(LevelResults::starsFor(c.stops, c.mean, 3.0f, c.hardBrakes), c.stars);
    }
    EXPECT_EQ(stars::marks(0), "☆☆☆");
    EXPECT_EQ(stars::marks(2), "★★☆");
}

namespace {
struct BestStars : LevelSceneTest {};
struct Record : LevelSceneTest {
    DrivingRecord* record = nullptr;
    void SetUp() override {
        LevelSceneTest::SetUp();
        play();
        controls().objectiveok();
        controls().ButtonControl();
        record = &controls().object().addComponent<DrivingRecord>();
        cruise(12);
    }
    /// The bus holding a steady speed, as the throttle left there would.
    void cruise(float speed) {
        controls().trainSlider->setValue(speed);
        controls().currentSpeed = speed;
        frames(10);
    }
};
}  // namespace

TEST_F(BestStars, OnlyABetterResultReplacesTheSavedBestOfThatLevelAndMode) {
    struct Case {
        int saved;  // -1: the key is absent, as in a store from before the result screen
        int earned;
        int kept;
    };
    const Case cases[] = {{-1, 1, 1}, {-1, 3, 3}, {2, 1, 2}, {2, 2, 2}, {2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " then " + std::to_string(c.earned));
        SetUp();
        if (c.saved >= 0) engine::Prefs::setInt(keys::levelStars(2, 7), c.saved);
        LevelResults::keepBest(2, 7, c.earned);
        EXPECT_EQ(engine::Prefs::getInt(keys::levelStars(2, 7)), c.kept);
        EXPECT_FALSE(engine::Prefs::hasKey(keys::levelStars(1, 7)));  // the other mode's card keeps its own
        EXPECT_FALSE(engine::Prefs::hasKey(keys::levelStars(2, 6)));
    }
    EXPECT_EQ(keys::levelStars(1, 10), "mode1level10stars");
}

TEST_F(Record, ABrakePressIsOneHardBrakingWhileLettingOffTheThrottleGentlyIsNone) {
    cruise(12);
    controls().trainSlider->setValue(10);  // easing off: 0.6/s of 2 m/s is no hard braking
    frames(120);
    EXPECT_EQ(record->hardBrakes, 0);
    controls().ReverseButtonPressed();  // the brake at 10 m/s: three times the approach, some 18 m/s per second
    frames(60);
    controls().ReverseButtonReleased();
    EXPECT_EQ(record->hardBrakes, 1);
    cruise(12);
    controls().ReverseButtonPressed();
    frames(30);
    controls().ReverseButtonReleased();
    EXPECT_EQ(record->hardBrakes, 2);
}

TEST_F(Record, AStopReachedOnAHardBrakeIsAJoltAndTheStopsOwnHaltIsNoBraking) {
    controls().ReverseButtonPressed();
    frames(40);
    controls().ReverseButtonReleased();
    ASSERT_EQ(record->hardBrakes, 1);
    // The stop: speed under 1 set to 0 at once, which no driver's braking did.
    controls().currentSpeed = 0;
    controls().trainSlider->setValue(0);
    record->stopTaken(2.5f);
    frames(30);
    EXPECT_EQ(record->hardBrakes, 1);
    EXPECT_EQ(record->jolts, 1);

    cruise(0.8f);
    seconds(3);  // long after the last hard braking
    controls().currentSpeed = 0;
    controls().trainSlider->setValue(0);
    record->stopTaken(0.5f);
    frames(10);
    EXPECT_EQ(record->jolts, 1);
    EXPECT_EQ(record->hardBrakes, 1);
    EXPECT_EQ(record->stopOffsets, (std::vector<float>{2.5f, 0.5f}));
    EXPECT_FLOAT_EQ(record->meanOffset(), 1.5f);
}

TEST_F(Record, NothingCountsWhileTheGameIsFrozen) {
    engine::Time::setTimeScale(0);
    controls().currentSpeed = 0;  // a jump that a frozen frame must not read as braking
    frames(10);
    EXPECT_EQ(record->hardBrakes, 0);
}

namespace {
struct Causes : LevelSceneTest {
    GameCompleteScript& end() { return the<GameCompleteScript>(); }
};
}  // namespace

TEST_F(Causes, TheFirstLossNamesTheCauseAndNothingLaterRewritesIt) {
    const FailCause causes[] = {FailCause::Water,         FailCause::Train,  FailCause::ArmedPerson,
                                FailCause::StationPassed, FailCause::TimeUp, FailCause::Parking};
    std::vector<std::string_view> lines;
    for (FailCause cause : causes) {
        SetUp();
        play();
        end().failBecause(cause);
        EXPECT_EQ(end().cause, cause);
        EXPECT_EQ(engine::Log::lines().back(), "level Fail");
        end().failBecause(FailCause::Water == cause ? FailCause::Train : FailCause::Water);
        end().TimeUp();
        EXPECT_EQ(end().cause, cause);
        EXPECT_NE(causeLine(cause), "");
        lines.push_back(causeLine(cause));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end());  // every cause says something of its own
    EXPECT_EQ(causeLine(FailCause::Unknown), "");

    // A delayed loss after a win names nothing: the win stands.
    play();
    end().gameFailBecause(FailCause::ArmedPerson);
    end().LevelComplete();
    engine::Time::setTimeScale(1);
    seconds(2);
    EXPECT_EQ(end().cause, FailCause::Unknown);
}
