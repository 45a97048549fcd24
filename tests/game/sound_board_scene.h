// A sound board built in code: a SoundManager object with its Music and Effects channels, clips made in memory,
// and a recording device whose plays the tests read as short lines ("OneShot Effects click").
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "support/engine_test.h"

namespace testing_sound {

/// A silent clip of the given length, named like a content file.
inline std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds) {
    return std::make_shared<engine::AudioClip>(std::move(name), 22050, 1,
                                               std::vector<int16_t>(static_cast<size_t>(seconds * 22050)));
}

struct SoundBoardTest : testsupport::EngineTest {
    engine::RecordingAudioDevice* device = nullptr;
    SoundManager* sm = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* fx = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto d = std::make_unique<engine::RecordingAudioDevice>();
        device = d.get();
        engine::AudioDevice::install(std::move(d));
    }

    /// Seeds the sound settings (nullopt leaves a key missing), builds the board and runs its start step;
    /// what the start step did to the device is dropped so tests read only their own sounds.
    void start(std::optional<int> sounds = std::nullopt, std::optional<int> musicSetting = std::nullopt,
               std::string name = "SoundManager") {
        if (sounds) engine::Prefs::setInt(keys::sounds, *sounds);
        if (musicSetting) engine::Prefs::setInt(keys::music, *musicSetting);
        auto scene = std::make_unique<engine::Scene>("sound board");
        engine::Object& root = scene->createObject(name);
        sm = &root.addComponent<SoundManager>();
        music = &scene->createObject("Music", &root).addComponent<engine::AudioSource>();
        fx = &scene->createObject("Effects", &root).addComponent<engine::AudioSource>();
        music->clip = clip("menu_music", 8);
        music->loop = true;
        sm->source1 = music;
        sm->source2 = fx;
        sm->buttonclick = clip("click", 0.1f);
        sm->HornSoundclip = clip("horn", 0.5f);
        sm->blinksound = clip("tick", 0.05f);
        sm->radiosounds = {clip("radio1", 6), clip("radio2", 6), clip("radio3", 6)};
        sm->busdoorOpen = clip("door", 1);
        sm->walkieTalkieSound = clip("walkie", 1.5f);
        sm->trainBrakeSound = clip("brake", 1);
        sm->passengerSound = clip("passengers", 1.5f);
        engine::SceneManager::adopt(std::move(scene));
        frame();
        device->clear();
    }

    /// Runs frames for about `seconds` of real time (one frame by default).
    static void frame(float seconds = 1 / 60.f) {
        for (float t = 0; t < seconds; t += 1 / 60.f) engine::FrameLoop::frame(1 / 60.f);
    }

    /// What the device was asked to do since the last clear: "Kind Source clip".
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (auto& e : device->events()) {
            std::string source = e.source.substr(e.source.rfind('/') + 1);
            switch (e.kind) {
                case engine::RecordingAudioDevice::Event::Kind::Play:
                    out.push_back("Play " + source + " " + e.clip);
                    break;
                case engine::RecordingAudioDevice::Event::Kind::OneShot:
                    out.push_back("OneShot " + source + " " + e.clip);
                    break;
                case engine::RecordingAudioDevice::Event::Kind::Stop:
                    out.push_back("Stop " + source);
                    break;
            }
        }
        return out;
    }
};

/// The sound board's fixture over the game's own content (build list, prefabs, sounds), for tests that open the
/// real scenes.
struct GameContentTest : SoundBoardTest {
    void SetUp() override {
        SoundBoardTest::SetUp();
        engine::registerAudioClipLoader();
        std::vector<engine::ContentProblem> problems;
        ASSERT_TRUE(engine::openContent(BUSLINE_CONTENT_DIR, problems));
    }
    void TearDown() override {
        SoundBoardTest::TearDown();
        engine::Assets::clearCache();
    }
};

}  // namespace testing_sound
