// Rail vehicles: the engine sound by speed, the sound setting and the pause event; the station rule that completes
// the level for a stop inside a station zone and fails it for a departure without one.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "game/driving/game_complete_script.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"
#include "game/traffic/train_working.h"
#include "tests/game/traffic/traffic_fixture.h"
#include "tests/packages/track_builders.h"

using traffic_test::box;
using Lines = std::vector<std::string>;

namespace {

/// A train of two cars on a straight rail along +Z; the engine car carries the sound, the station rule and a
/// collider; a station zone spans 40 to 60 m of the rail.
struct TrainTest : traffic_test::TrafficTest {
    // Set by build() and owned by the scene, so they hold only until the next TearDown().
    splines::TrainController* train = nullptr;
    splines::SplineController* engineCar = nullptr;
    engine::AudioSource* sound = nullptr;
    TrainSoundController* soundControl = nullptr;
    GameCompleteScript* levelEnd = nullptr;
    engine::ObjectRef station;  // weak: a completed stop removes it

    // Everything the components need is set before go(), because go() runs their creation steps. A
    // preference they read at creation therefore has to be stored before this call. The volume of
    // 0.5 and pitch of 1 are start values that a test can later find untouched.
    void build(float startPosition, float speed) {
        auto& rail = track::spline(scene(), "Rail", {{0, 0, 0}, {0, 0, 200}});
        train = &track::vehicle(scene(), "Train", rail, startPosition, {0, 12});
        train->speed = speed;
        engine::Object& head = *train->object().child(0);
        engineCar = head.getComponent<splines::SplineController>();
        head.addComponent<engine::BoxCollider>().size = {3, 3, 10};
        sound = &head.addComponent<engine::AudioSource>();
        sound->volume = 0.5f;
        sound->pitch = 1;
        soundControl = &head.addComponent<TrainSoundController>();
        auto& rule = head.addComponent<TrainWorking>();
        levelEnd = &scene().createObject("GameComplete").addComponent<GameCompleteScript>();
        rule.gameCond = levelEnd;
        station = &box(scene(), "Station", {0, 0, 50}, {6, 4, 20}, true);
        station->setTag("parking");
        go();
    }
    // Matches whole lines among those the log still holds, so a line left by an earlier run would
    // count too. Tests with several runs therefore set the fixture up anew for each.
    static bool logged(const std::string& line) {
        const auto& l = engine::Log::lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

struct SoundCase {
    float speed, volume, pitch;
};
// Volume is speed / 37.5 held to 0..1: 30 gives 0.8, 50 would give 1.33 and is cut to 1, and -5 is
// raised to 0. The pitches fit speed / 20 held to 0.8..1.2, so they change only between 16 and 24.
const SoundCase kSounds[] = {{0, 0, 0.8f},      {10, 10 / 37.5f, 0.8f}, {16, 16 / 37.5f, 0.8f}, {20, 20 / 37.5f, 1.0f},
                             {24, 0.64f, 1.2f}, {30, 0.8f, 1.2f},       {50, 1, 1.2f},          {-5, 0, 0.8f}};

}  // namespace

TEST_F(TrainTest, VolumeAndPitchFollowTheCarsSpeed) {
    build(100, 0);
    train->setEnabled(false);  // the car's speed is set by hand here
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.speed);
        engineCar->speed = c.speed;
        frames(1);
        EXPECT_NEAR(sound->volume, c.volume, 1e-5f);
        EXPECT_NEAR(sound->pitch, c.pitch, 1e-5f);
    }
}

TEST_F(TrainTest, WithSoundsOffTheEngineIsSilencedAtCreationAndLeftAloneButResumingEnablesIt) {
    // A stored 1 means sounds off, and it has to be there before build() runs the creation steps.
    engine::Prefs::setInt(keys::sounds, 1);
    build(100, 30);
    frames(3);
    EXPECT_FALSE(sound->enabled());
    // At speed 30 a working controller would have set 0.8 and 1.2, so the start values show that
    // it wrote nothing.
    EXPECT_EQ(sound->volume, 0.5f);
    EXPECT_EQ(sound->pitch, 1.0f);
    TrainSoundController::PauseTrainEvent.raise(true);
    EXPECT_TRUE(sound->enabled()) << "resuming enables the engine sound whatever the setting";
}

TEST_F(TrainTest, ThePauseEventReachesOnlyEnabledControllers) {
    build(100, 0);
    TrainSoundController::PauseTrainEvent.raise(false);
    EXPECT_FALSE(sound->enabled());
    TrainSoundController::PauseTrainEvent.raise(true);
    EXPECT_TRUE(sound->enabled());
    // The sound is on at this point, so a controller that still heard the pause would switch it
    // off.
    soundControl->setEnabled(false);
    TrainSoundController::PauseTrainEvent.raise(false);
    EXPECT_TRUE(sound->enabled());
}

namespace {
struct StationCase {
    const char* name;
    float speed;
    bool completes;
};
// The limit is exclusive: 0.99 completes the level and 1.0 does not. A slow reverse counts as a
// stop as well.
const StationCase kStations[] = {
    {"creeping forward", 0.99f, true}, {"at walking pace", 1.0f, false}, {"reversing slowly", -0.5f, true}};
}  // namespace

TEST_F(TrainTest, StandingStillInAStationZoneCompletesTheLevel) {
    for (const StationCase& c : kStations) {
        SCOPED_TRACE(c.name);
        // The framework calls these two only once around the whole test. Each case needs its own
        // log and a new scene to build, as go() has given the last one away.
        TearDown();
        SetUp();
        build(55, c.speed);
        // Even at 1 m/s two steps move the train just 4 cm, so it stays well inside the zone.
        frames(2);
        EXPECT_TRUE(logged("trigger stay with : parking"));
        EXPECT_TRUE(logged("Speed : " + engine::formatFloat(c.speed)));
        EXPECT_EQ(logged("level complete"), c.completes);
        EXPECT_EQ(station.empty(), c.completes) << "the zone of a completed stop is removed";
        EXPECT_FALSE(logged("level Fail"));
    }
}

TEST_F(TrainTest, LeavingAStationZoneWithoutStoppingFailsTheLevel) {
    // A speed of -3 is also below 1, so the stop rule has to go by the size of the speed and not
    // its sign. With a 10 m collider the head must get to 35 or 65 m to leave the zone: 11 m at 3
    // m/s takes about 3.7 s, 20 m at 20 m/s one second.
    const std::pair<float, float> departures[] = {{46, -3}, {45, 20}};  // reversing out; passing through
    for (auto [start, speed] : departures) {
        SCOPED_TRACE(speed);
        TearDown();
        SetUp();
        build(start, speed);
        while (!logged("level Fail") && engine::Time::time() < 10) frames(1);
        // The loop gives up after 10 s of game time, so a missing failure shows here instead of
        // hanging the test.
        EXPECT_TRUE(logged("level Fail"));
        EXPECT_EQ(levelEnd->cause, FailCause::StationPassed);
        EXPECT_FALSE(logged("level complete"));
    }
}

TEST_F(TrainTest, AStationZoneSwitchedOffUnderTheTrainIsNoDeparture) {
    // Speed 5 is too fast to complete the level, so the zone is still there to be switched off.
    build(55, 5);
    frames(2);
    station->setActive(false);
    frames(3);
    EXPECT_FALSE(logged("level Fail"));
}
