// The real content folder: the build list in the game's order, every scene valid, and the sound board of each
// scene wired to its channels, its clips and its music.
#include "engine/scene/content.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "tests/game/sound_board_scene.h"

namespace {

// Opens the shipped content before each test, loads scenes by their index in the build list, and
// compares the sound board found there with what the audio device and the log recorded. The scene
// manager, asset cache, preferences and log are reached through static calls, so the fixture sets
// up and clears state around each test. `load` joins the steps: it switches scene, runs a frame
// and returns the board.
std::string textOf(const std::vector<engine::ContentProblem>& problems) {
    std::string out;
    for (auto& p : problems) out += p.text() + "\n";
    return out;
}

struct ContentTest : testing_sound::SoundBoardTest {
    void SetUp() override {
        SoundBoardTest::SetUp();
        // Registered before the content is opened, so the loader is there when scenes ask for
        // their clips.
        engine::registerAudioClipLoader();
        std::vector<engine::ContentProblem> problems;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // content that did not open.
        ASSERT_TRUE(engine::openContent(BUSLINE_CONTENT_DIR, problems)) << textOf(problems);
    }
    void TearDown() override {
        SoundBoardTest::TearDown();
        // Drops cached assets so that the next test loads its own.
        engine::Assets::clearCache();
    }
    /// Loads a scene of the build list and runs its start steps; the scene's sound board, or nullptr.
    SoundManager* load(int index) {
        if (!engine::SceneManager::loadNow(index)) return nullptr;
        // Music and saved settings take effect in the start steps, so the board is handed out only
        // after a frame has run.
        frame();
        return engine::SceneManager::active()->findComponent<SoundManager>();
    }
};

}  // namespace

TEST_F(ContentTest, BuildListHoldsTheGamesScenesInOrder) {
    std::vector<std::string> names;
    for (auto& e : engine::SceneManager::buildList()) names.push_back(e.name);
    // The order is part of the contract: scenes are loaded by position, so index 0 must be Splash
    // and index 5 GameScene.
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "Menu", "ModeSelection", "CarSelect", "Level_Menu",
                                               "GameScene", "DesertScene"}));
}

TEST_F(ContentTest, EverySceneOfTheBuildIsValid) {
    const auto problems = engine::validateContent();
    EXPECT_TRUE(problems.empty()) << textOf(problems);
}

TEST_F(ContentTest, EverySceneHasASoundBoardWithItsChannelsClipsAndMusic) {
    // Runs parallel to the build list: entry 5 is for GameScene, entry 6 for DesertScene. A scene
    // added to or moved in the list needs a matching change here and in the loop's bound.
    const char* music[] = {"menu", "menu", "menu", "menu", "menu", "city", "desert"};
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(engine::SceneManager::buildList()[static_cast<size_t>(index)].name);
        // Forgets what earlier scenes played before this one loads.
        device->clear();
        SoundManager* board = load(index);
        ASSERT_NE(board, nullptr);
        // Must be fatal, because both channels are dereferenced below.
        ASSERT_TRUE(board->source1 && board->source2);
        EXPECT_EQ(board->source1->object().path(), "/SoundManager/Music");
        EXPECT_EQ(board->source2->object().path(), "/SoundManager/Effects");
        for (const auto& clip : {board->buttonclick, board->HornSoundclip, board->blinksound, board->busdoorOpen,
                                 board->walkieTalkieSound, board->trainBrakeSound, board->passengerSound})
            EXPECT_TRUE(clip);
        EXPECT_EQ(board->radiosounds.size(), 3u);
        EXPECT_TRUE(board->source1->loop);
        const std::string clip = "sounds/" + std::string(music[index]) + "_music.wav";
        EXPECT_TRUE(board->source1->isPlaying());
        // The previous scene's channels stopped as it ended: only the board's plays count here (a level's bus
        // starts its own engine sound).
        std::vector<std::string> plays;
        for (auto& line : heard())
            if (line.starts_with("Play Music") || line.starts_with("Play Effects")) plays.push_back(line);
        // Exactly one play is allowed, so music started twice or an effect at start fails. For
        // index 5 the line is "Play Music sounds/city_music.wav".
        EXPECT_EQ(plays, std::vector<std::string>{"Play Music " + clip});
    }
}

TEST_F(ContentTest, SplashStartsTheSoundBoardWithTheSavedSettings) {
    // The flag is inverted: 1 turns the effects off. It must be saved before the scene loads, as
    // the board reads it at start.
    engine::Prefs::setInt(keys::sounds, 1);
    SoundManager* board = load(0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(engine::Log::lines(),
              (std::vector<std::string>{"sounds in soundmanager : 1", "music in soundmanager : 0"}));
    // Effects follow the saved 1 and are disabled, while music, logged as 0, stays on.
    EXPECT_FALSE(board->source2->enabled());
    EXPECT_TRUE(board->source1->enabled());
}

TEST_F(ContentTest, ASoundBoardWithoutItsEffectsChannelIsASceneError) {
    // Replaces the real folder with the fixtures for this test; the next test's SetUp opens the
    // real content again.
    engine::Assets::setContentRoot(std::string(BUSLINE_TEST_DIR) + "/game/fixtures");
    std::vector<engine::ContentProblem> problems;
    EXPECT_EQ(engine::readSceneFile("scenes/board_without_effects.json", "t", problems), nullptr);
    // Fatal, so that `problems[0]` below is never read from an empty list.
    ASSERT_EQ(problems.size(), 1u) << textOf(problems);
    // The message must name the unset field, so that the author of a scene can find it.
    EXPECT_NE(problems[0].text().find("source2"), std::string::npos) << problems[0].text();
}
