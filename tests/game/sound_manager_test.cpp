// The sound board: settings read at each call, the radio, the brake and check-post rules, pause and the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/driving/game_control.h"
#include "game/traffic/train_sound_controller.h"
#include "tests/game/sound_board_scene.h"

using testing_sound::SoundBoardTest;
using Lines = std::vector<std::string>;

namespace {

/// Every effect operation once; the horn last, because a sounding horn holds back the brake and the chatter.
void playEveryEffect(SoundManager& sm) {
    sm.ButtonClickSound();
    sm.signalBlinkSounds();
    // 10 is above the squeal's limit of 5, so speed cannot be what keeps the brake silent.
    sm.trainBrakeSounds(10);
    sm.passengerSounds();
    sm.BusDoorOpenSound(true);
    sm.CheckPostSound(true);
    sm.HornSound();
}

// Lines stand in call order. The horn is the only effect started with Play, as the channel's own
// sound; the others are one-shots. The click and tick before the brake do not hold it back, so
// one-shots do not count as the channel sounding.
const Lines everyEffect = {"OneShot Effects click",      "OneShot Effects tick", "OneShot Effects brake",
                           "OneShot Effects passengers", "OneShot Effects door", "OneShot Effects walkie",
                           "Play Effects horn"};

struct SettingCase {
    std::optional<int> value;
    bool off;
};
// Only a stored 1 means off. A missing key, 0, 2 and -1 all leave the sound on, so a plain nonzero
// test would fail the rows for 2 and -1.
const SettingCase settingCases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};

}  // namespace

TEST_F(SoundBoardTest, StartLogsBothSettingsAsStored) {
    start(2, std::nullopt);
    // A missing setting is logged as 0, and 2 is logged unchanged although it counts as on. The
    // whole log is compared, so one more log line during start would fail this.
    EXPECT_EQ(engine::Log::lines(), (Lines{"sounds in soundmanager : 2", "music in soundmanager : 0"}));
}

TEST_F(SoundBoardTest, OnlySoundsExactlyOneSilencesEveryEffectAndDisablesTheEffectsChannel) {
    for (const auto& c : settingCases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "missing");
        // The framework has already run SetUp once, so each row first tears that down and then
        // builds a fresh engine and device. The last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        start(c.value, 0);
        EXPECT_EQ(fx->enabled(), !c.off);
        EXPECT_TRUE(music->enabled());
        playEveryEffect(*sm);
        EXPECT_EQ(heard(), c.off ? Lines{} : everyEffect);
    }
}

TEST_F(SoundBoardTest, OnlyMusicExactlyOneSilencesTheRadioAndDisablesTheMusicChannel) {
    for (const auto& c : settingCases) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "missing");
        TearDown();
        SetUp();
        start(0, c.value);
        EXPECT_EQ(music->enabled(), !c.off);
        EXPECT_TRUE(fx->enabled());
        sm->RadioSounds();
        // A press with music off must not advance the list, or the first clip would be skipped
        // once music is back on.
        EXPECT_EQ(sm->count, c.off ? 0 : 1);
        EXPECT_EQ(heard(), c.off ? Lines{} : Lines{"Play Music radio1"});
    }
}

TEST_F(SoundBoardTest, SettingsAreReadAtEachCall) {
    start(0, 0);
    // Both channels were enabled at start and no start step runs again, so the silence that
    // follows comes from the check inside each call, not from a disabled channel.
    engine::Prefs::setInt(keys::sounds, 1);
    engine::Prefs::setInt(keys::music, 1);
    sm->ButtonClickSound();
    sm->RadioSounds();
    engine::Prefs::setInt(keys::sounds, 0);
    sm->ButtonClickSound();
    EXPECT_EQ(heard(), Lines{"OneShot Effects click"});
    EXPECT_EQ(sm->count, 0);
}

TEST_F(SoundBoardTest, RadioPlaysTheListInOrderThenOneSilentPressThenStartsOver) {
    start();
    // count is the index of the next clip. Presses one to three play indexes 0 to 2 and leave 1,
    // 2, 3. The fourth finds 3, the list's size, plays nothing and returns to 0; the fifth plays
    // radio1 again. Six presses thus give five plays.
    const int expectedCount[] = {1, 2, 3, 0, 1, 2};
    for (int press = 0; press < 6; ++press) {
        sm->RadioSounds();
        EXPECT_EQ(sm->count, expectedCount[press]) << "press " << press;
    }
    EXPECT_EQ(heard(), (Lines{"Play Music radio1", "Play Music radio2", "Play Music radio3", "Play Music radio1",
                              "Play Music radio2"}));
    EXPECT_EQ(music->clip->name, "radio2");  // the radio took the music channel's own clip
}

TEST_F(SoundBoardTest, EmptyRadioListLeavesCountAtZeroAndPlaysNothing) {
    start();
    sm->radiosounds.clear();
    // With no clips, a count of 0 already equals the list's size, so every press is the silent one
    // and the music channel keeps its clip.
    for (int press = 0; press < 3; ++press) sm->RadioSounds();
    EXPECT_EQ(sm->count, 0);
    EXPECT_EQ(heard(), Lines{});
    EXPECT_EQ(music->clip->name, "menu_music");
}

TEST_F(SoundBoardTest, BrakeSquealNeedsSpeedFiveAndASilentEffectsChannel) {
    enum class Horn { Silent, Sounding, SwitchedOff, Finished };
    struct Case {
        const char* name;
        float speed;
        Horn horn;
        bool squeals;
    };
    // The limit includes 5 itself and looks at signed speed, so -10 is silent. Not-a-number fails
    // every ordered comparison, so it stays silent only if the rule asks for speed of at least 5
    // rather than rejecting speed below 5.
    const Case cases[] = {
        {"speed 5", 5, Horn::Silent, true},           {"speed 4.99", 4.99f, Horn::Silent, false},
        {"reversing fast", -10, Horn::Silent, false}, {"not a number", std::nanf(""), Horn::Silent, false},
        {"horn sounding", 5, Horn::Sounding, false},  {"horn switched off", 5, Horn::SwitchedOff, true},
        {"horn finished", 5, Horn::Finished, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        if (c.horn != Horn::Silent) sm->HornSound();
        if (c.horn == Horn::SwitchedOff) sm->HornSoundoff();
        // The horn clip lasts 0.5 s, so 0.6 s of frames lets it run out by itself.
        if (c.horn == Horn::Finished) frame(sm->HornSoundclip->length() + 0.1f);
        device->clear();
        sm->trainBrakeSounds(c.speed);
        EXPECT_EQ(heard(), c.squeals ? Lines{"OneShot Effects brake"} : Lines{});
    }
}

TEST_F(SoundBoardTest, CheckPostChatterHalvesTheEffectsVolumeUntilTheNextCallThatRestoresIt) {
    start();
    sm->CheckPostSound(true);
    EXPECT_FLOAT_EQ(fx->volume, 0.5f);
    sm->ButtonClickSound();  // later effects keep the half volume
    // Stops the test here if an event is missing, since the next line reads index 1: the walkie is
    // 0 and the click is 1.
    ASSERT_EQ(device->events().size(), 2u);
    EXPECT_FLOAT_EQ(device->events()[1].volume, 0.5f);
    sm->CheckPostSound(false);
    EXPECT_FLOAT_EQ(fx->volume, 1.0f);
    EXPECT_EQ(heard(), (Lines{"OneShot Effects walkie", "OneShot Effects click"}));
}

TEST_F(SoundBoardTest, CheckPostChatterWhileTheHornSoundsOnlyRestoresTheVolume) {
    start();
    // Brings the volume down to half first, so that the 1.0 checked later proves a restore. It
    // must precede the horn, which would hold the chatter back.
    sm->CheckPostSound(true);
    sm->HornSound();
    device->clear();
    sm->CheckPostSound(true);
    EXPECT_FLOAT_EQ(fx->volume, 1.0f);
    EXPECT_EQ(heard(), Lines{});
}

TEST_F(SoundBoardTest, PauseSilencesBothChannelsAndResumeEnablesBothWhateverTheSettings) {
    // Music is off in the settings, so its channel starts disabled; finding it enabled after the
    // resume shows that resuming ignores the settings.
    start(0, 1);
    std::vector<bool> trainPauses;
    auto& train = sm->object().addComponent<TrainSoundController>();
    // The event passes on the argument of pauseSounds, where false pauses and true resumes. The
    // handler writes to a local vector, so the event must not be raised after this test's body
    // ends.
    TrainSoundController::PauseTrainEvent.add(train, [&](bool v) { trainPauses.push_back(v); });
    sm->HornSound();
    sm->pauseSounds(false);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(fx->enabled());
    EXPECT_FALSE(fx->isPlaying());
    sm->ButtonClickSound();  // a disabled channel plays nothing
    sm->pauseSounds(true);
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(fx->enabled());
    EXPECT_EQ(trainPauses, (std::vector<bool>{false, true}));
    sm->RadioSounds();  // music is still switched off in the settings
    EXPECT_EQ(sm->count, 0);
    // Disabling the channel stops the sounding horn, and enabling it again does not restart it.
    EXPECT_EQ(heard(), (Lines{"Play Effects horn", "Stop Effects"}));
}

TEST_F(SoundBoardTest, PauseWithNoRailVehicleStillSwitchesBothChannels) {
    start();
    ASSERT_EQ(TrainSoundController::PauseTrainEvent.handlerCount(), 0u);
    sm->pauseSounds(false);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(fx->enabled());
}

TEST_F(SoundBoardTest, SingleChannelSwitchesTouchOnlyTheirChannel) {
    start();
    sm->PauseSound(false);
    EXPECT_FALSE(fx->enabled());
    EXPECT_TRUE(music->enabled());
    sm->PauseMusic(false);
    sm->PauseSound(true);
    EXPECT_FALSE(music->enabled());
    EXPECT_TRUE(fx->enabled());
}

TEST_F(SoundBoardTest, ClosingTheDoorPlaysTheDoorClipTwice) {
    start();
    // The board's own handler answers the event, and the direct call adds the second play. Both
    // pass false, so the clip is played for closing as well as opening.
    GameControl::BusDoorEvent.raise(false);  // the door closes after boarding: the event, then the direct call
    sm->BusDoorOpenSound(false);
    EXPECT_EQ(heard(), (Lines{"OneShot Effects door", "OneShot Effects door"}));
}

TEST_F(SoundBoardTest, DoorHandlerIsRegisteredExactlyWhileEnabled) {
    start();
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 1u);
    sm->setEnabled(false);
    GameControl::BusDoorEvent.raise(true);
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 0u);
    EXPECT_EQ(heard(), Lines{});
    // Registration needs both an enabled component and an active object, so enabling the component
    // while its object is hidden adds no handler.
    sm->object().setActive(false);
    sm->setEnabled(true);
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 0u);  // enabled but on a hidden object
    sm->object().setActive(true);
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 1u);
    device->clear();  // hiding the board stopped both channels
    GameControl::BusDoorEvent.raise(true);
    EXPECT_EQ(heard(), Lines{"OneShot Effects door"});
    engine::SceneManager::unloadAll();
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 0u);
}

TEST_F(SoundBoardTest, EmptyClipsPlayNothing) {
    start();
    sm->buttonclick = nullptr;
    sm->HornSoundclip = nullptr;
    sm->radiosounds = {nullptr};
    sm->ButtonClickSound();
    sm->HornSound();
    sm->RadioSounds();
    EXPECT_EQ(heard(), Lines{});
    // An empty entry still uses up its turn in the radio list, unlike an empty list, which leaves
    // count at 0.
    EXPECT_EQ(sm->count, 1);
}

TEST_F(SoundBoardTest, MissingChannelsAreReportedAndNothingPlays) {
    start(0, 0, "BoardWithoutChannels");
    // The channels are removed only after start, so the reports come from the calls below. Without
    // a music channel the radio does not advance count.
    sm->source1 = nullptr;
    sm->source2 = nullptr;
    sm->ButtonClickSound();
    sm->RadioSounds();
    sm->pauseSounds(false);
    EXPECT_EQ(heard(), Lines{});
    EXPECT_EQ(sm->count, 0);
    const auto& d = engine::Log::diagnostics();
    auto reported = [&](const std::string& field) {
        return std::any_of(d.begin(), d.end(), [&](const std::string& l) {
            return l.find("/BoardWithoutChannels SoundManager." + field) != std::string::npos;
        });
    };
    EXPECT_TRUE(reported("source1"));
    EXPECT_TRUE(reported("source2"));
}
