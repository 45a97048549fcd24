// The bus's own engine: the loop's pitch and volume follow the bus's speed, the air brakes hiss once when it comes
// to rest after driving (not while it idles or creeps), nothing sounds with sound effects off ("sounds" exactly
// 1), and a pausing dialog silences the engine like the rail engines.
#include "game/driving/bus_engine_sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/prefs/prefs.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"
#include "packages/splines/spline_controller.h"
#include "tests/game/sound_board_scene.h"

namespace {

// Builds a small bus with an axle, a looping engine source and the sound component, then plays
// speeds into it frame by frame. The axle's speed is the input; the results are read from the loop
// source and from the events the audio device records. `build` must run first, since it fills the
// `axle` and `loop` pointers that the tests and `hissesOver` use.
struct BusEngineSoundTest : testing_sound::SoundBoardTest {
    splines::SplineController* axle = nullptr;
    engine::AudioSource* loop = nullptr;

    void build(std::optional<int> sounds = std::nullopt) {
        // Saved before the scene is adopted, so the setting is in place when the components start.
        // Without an argument the preference is not touched.
        if (sounds) engine::Prefs::setInt(keys::sounds, *sounds);
        auto scene = std::make_unique<engine::Scene>("level");
        engine::Object& bus = scene->createObject("Bus");
        axle = &scene->createObject("FrontAxle", &bus).addComponent<splines::SplineController>();
        engine::Object& audio = scene->createObject("Audio", &bus);
        loop = &audio.addComponent<engine::AudioSource>();
        loop->clip = testing_sound::clip("bus_engine", 1);
        loop->loop = true;
        loop->playOnAwake = true;
        auto& engineSound = audio.addComponent<BusEngineSound>();
        engineSound.controller = axle;
        engineSound.brakeHiss = testing_sound::clip("brake_hiss", 1);
        // The scene manager now owns the scene; `axle` and `loop` are plain pointers into it and
        // are valid only as long as it lives.
        engine::SceneManager::adopt(std::move(scene));
    }
    /// Drives at each speed for a frame; the hisses heard.
    size_t hissesOver(std::initializer_list<float> speeds) {
        // Only hisses from this call are counted, but the bus itself carries on from the previous
        // call's last speed.
        device->clear();
        for (float v : speeds) {
            axle->speed = v;
            engine::FrameLoop::frame(1 / 60.f);
        }
        return static_cast<size_t>(std::count_if(device->events().begin(), device->events().end(),
                                                 [](auto& e) { return e.clip == "brake_hiss"; }));
    }
};

}  // namespace

TEST_F(BusEngineSoundTest, PitchAndVolumeRiseWithSpeedFromIdle) {
    build();
    struct Case {
        float speed, pitch, volume;
    };
    // Pitch fits a square root and volume a straight line: at a quarter of top speed, pitch is 0.8
    // + 1.1 * 0.5 = 1.35 and volume 0.3 + 0.45 * 0.25 = 0.4125. Speed 60 gives the top speed's
    // values, and -6.25 shows that reversing counts by magnitude.
    for (const Case c :
         {Case{0, 0.8f, 0.3f}, Case{BusEngineSound::kTopSpeed / 4, 1.35f, 0.4125f},
          Case{BusEngineSound::kTopSpeed, 1.9f, 0.75f}, Case{60, 1.9f, 0.75f}, Case{-6.25f, 1.35f, 0.4125f}}) {
        SCOPED_TRACE(c.speed);
        axle->speed = c.speed;
        engine::FrameLoop::frame(1 / 60.f);
        EXPECT_NEAR(loop->pitch, c.pitch, 1e-4f);
        EXPECT_NEAR(loop->volume, c.volume, 1e-4f);
    }
}

TEST_F(BusEngineSoundTest, TheBrakesHissOnceWhenTheBusComesToRestAfterDriving) {
    build();
    EXPECT_EQ(hissesOver({0, 0, 1, 2, 0.1f, 0}), 0u) << "creeping and stopping is no stop from driving";
    EXPECT_EQ(hissesOver({5, 10, 4, 1, 0.2f, 0, 0, 0}), 1u);
    EXPECT_EQ(hissesOver({0, 0, 0}), 0u) << "standing still does not hiss again";
    // Driving off again re-arms the hiss, and a drop from 8 to rest within one frame is enough to
    // trigger it.
    EXPECT_EQ(hissesOver({8, 0}), 1u);
}

TEST_F(BusEngineSoundTest, SoundsOffSilencesItAndAPauseStopsIt) {
    build(1);
    EXPECT_FALSE(loop->enabled());
    EXPECT_EQ(hissesOver({10, 0}), 0u);
    // Even idling would have set the pitch to 0.8, so 1.0 shows the component did not touch the
    // source.
    EXPECT_EQ(loop->pitch, 1.0f) << "left alone";
    // The event's argument reads the other way round from its name: true resumes, false pauses.
    TrainSoundController::PauseTrainEvent.raise(true);
    EXPECT_FALSE(loop->enabled()) << "resuming keeps it off while sounds are off";

    // The second half needs a fresh scene; `build` then points `axle` and `loop` at the new
    // objects.
    engine::FrameLoop::resetForTests();
    build(0);
    TrainSoundController::PauseTrainEvent.raise(false);
    EXPECT_FALSE(loop->enabled());
    TrainSoundController::PauseTrainEvent.raise(true);
    EXPECT_TRUE(loop->enabled());
}
