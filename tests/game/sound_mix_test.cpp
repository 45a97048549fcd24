// The content's sound board heard through OpenAL's mix: with the effects setting off ("sounds" 1) nothing
// sounds on the effects channel, whatever the game asks of it; with it on the same calls are heard.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace {

struct SoundMixTest : testsupport::EngineTest {
    testsupport::TempDir root;
    engine::OpenAlDevice* device = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        auto d = engine::OpenAlDevice::openLoopback(error);
        if (!d) GTEST_SKIP() << error;
        device = d.get();
        engine::AudioDevice::install(std::move(d));
        // The real sound board prefab and clips in a content folder of one scene.
        const std::filesystem::path content = BUSLINE_CONTENT_DIR;
        std::filesystem::create_directory_symlink(content / "prefabs", root / "prefabs");
        std::filesystem::create_directory_symlink(content / "sounds", root / "sounds");
        root.write("build.json", R"({ "scenes": [ { "name": "Board", "file": "scenes/board.json" } ] })");
        root.write("scenes/board.json", R"({ "objects": [ { "prefab": "prefabs/sound_manager.json" } ] })");
        std::vector<engine::ContentProblem> problems;
        ASSERT_TRUE(engine::openContent(root.path(), problems));
    }

    /// Loads the board with the settings, plays every kind of effect for a second; the loudest sample heard.
    int effectsHeard(int sounds, engine::AudioSource*& effects) {
        engine::Prefs::setInt(keys::sounds, sounds);
        engine::Prefs::setInt(keys::music, 1);  // music off: the mix is the effects alone
        EXPECT_TRUE(engine::SceneManager::loadNow(0));
        engine::FrameLoop::frame(1 / 60.f);
        auto* board = engine::SceneManager::active()->findComponent<SoundManager>();
        effects = board->source2.get();
        device->takePeak();
        board->ButtonClickSound();
        board->HornSound();
        board->passengerSounds();
        board->BusDoorOpenSound(true);
        for (int i = 0; i < 60; ++i) engine::FrameLoop::frame(1 / 60.f);
        return device->takePeak();
    }
};

TEST_F(SoundMixTest, WithSoundEffectsOffNothingIsMixedOnTheEffectsChannel) {
    engine::AudioSource* effects = nullptr;
    EXPECT_EQ(effectsHeard(1, effects), 0);
    ASSERT_TRUE(effects);
    EXPECT_FALSE(effects->enabled());
    EXPECT_EQ(device->voices(*effects), 0);
}

TEST_F(SoundMixTest, WithSoundEffectsOnTheSameCallsAreHeard) {
    engine::AudioSource* effects = nullptr;
    EXPECT_GT(effectsHeard(0, effects), 1000);
    ASSERT_TRUE(effects);
    EXPECT_TRUE(effects->enabled());
}

}  // namespace
