// The level crossing's bell: it rings while the crossing's train runs within reach, falls quiet once the train
// has gone by or stops, never rings with sound effects off, and a pausing dialog silences it.
#include "game/traffic/crossing_bell.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"
#include "tests/game/traffic/traffic_fixture.h"
#include "tests/packages/track_builders.h"

namespace {

/// A train starting 100 m before a crossing on a straight rail along +Z, with the bell at the crossing.
struct CrossingBellTest : traffic_test::TrafficTest {
    splines::TrainController* train = nullptr;
    engine::AudioSource* bell = nullptr;

    void build(std::optional<int> sounds = std::nullopt) {
        if (sounds) engine::Prefs::setInt(keys::sounds, *sounds);
        auto& rail = track::spline(scene(), "Rail", {{0, 0, 0}, {0, 0, 600}});
        train = &track::vehicle(scene(), "Train", rail, 100, {0});
        train->speed = 0;
        train->setEnabled(false);
        engine::Object& post = scene().createObject("Bell");
        post.transform().localPosition = {6, 3, 200};
        bell = &post.addComponent<engine::AudioSource>();
        bell->clip = std::make_shared<engine::AudioClip>(
            engine::AudioClip{"crossing_bell", 22050, 1, std::vector<int16_t>(22050)});
        bell->loop = true;
        post.addComponent<CrossingBell>().train = train;
        go();
    }
};

}  // namespace

TEST_F(CrossingBellTest, RingsWhileTheTrainRunsWithinReach) {
    build();
    frames(5);
    EXPECT_FALSE(bell->isPlaying()) << "the train has not started";
    train->setEnabled(true);
    train->speed = 25;
    frames(5);
    EXPECT_TRUE(bell->isPlaying()) << "100 m away and coming";
    frames(600);  // 12 s, 300 m on: past the crossing and out of reach
    EXPECT_FALSE(bell->isPlaying());
}

TEST_F(CrossingBellTest, SoundsOffKeepsItQuietAndAPauseSilencesIt) {
    build(1);
    train->setEnabled(true);
    train->speed = 25;
    frames(5);
    EXPECT_FALSE(bell->isPlaying());
    EXPECT_FALSE(bell->enabled());
    TrainSoundController::PauseTrainEvent.raise(true);
    EXPECT_FALSE(bell->enabled()) << "resuming keeps it off while sounds are off";

    engine::FrameLoop::resetForTests();
    building = std::make_unique<engine::Scene>("level");
    build(0);
    train->setEnabled(true);
    train->speed = 25;
    frames(5);
    EXPECT_TRUE(bell->isPlaying());
    TrainSoundController::PauseTrainEvent.raise(false);
    EXPECT_FALSE(bell->isPlaying());
}
