// The level screen: the first card on entry with level 1 unlocked, paging that wraps and keeps "levelno" equal
// to the shown level, the lock overlay and dialog, the start button per mode, the direct level select, and the
// video unlock with and without a video ready.
#include <gtest/gtest.h>

#include "game/menus/level_selection_script.h"
#include "packages/ads/simulated_video.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Tests the level screen's script alone, on a small scene built from plain objects instead of the
// shipped one. A test may seed keys after SetUp; open() then builds the scene, wires the script's
// references and runs its first frame, after which the test calls the script's methods directly.
// Results are read from three places: the active flags of the objects, the preference keys and the
// recorded clicks. The script counts cards from 0 while the keys count levels from 1, so card 4 is
// level 5.
struct LevelSelectionTest : MenuTest {
    LevelSelectionScript* screen = nullptr;
    engine::Object* city = nullptr;
    engine::Object* desert = nullptr;
    engine::Object* lock = nullptr;
    engine::Object* lockDialog = nullptr;
    engine::Object* loading = nullptr;
    engine::Object* warning = nullptr;
    // Not owned: open() hands the service over and keeps this pointer to read the play count.
    ads::SimulatedVideo* videoAds = nullptr;

    /// The screen with ten cards per mode, "ModeNo" = mode, and a video service ready after `videoReady` s.
    void open(int mode, double videoReady = 100) {
        // The default of 100 s is longer than any test waits, so a test that names no time runs
        // without a ready video. A playback lasts 1 s.
        auto v = std::make_unique<ads::SimulatedVideo>(ads::SimulatedVideo::Timing{videoReady, 1.0});
        videoAds = v.get();
        ads::installVideo(std::move(v));
        // Must be stored before the first frame, in which the script picks its panel by mode.
        engine::Prefs::setInt(keys::ModeNo, mode);
        soundBoard();
        // Panels, cards and overlays start hidden, so whatever a test later finds shown was shown
        // by the script.
        city = &object("CityLevels", nullptr, false);
        desert = &object("DesertLevels", nullptr, false);
        for (engine::Object* panel : {city, desert})
            for (int i = 1; i <= 10; ++i) object("Level" + std::to_string(i), panel, false);
        lock = &object("Lock", nullptr, false);
        lockDialog = &object("LockDialog", nullptr, false);
        loading = &object("Loading", nullptr, false);
        warning = &object("VideoWarning", nullptr, false);
        screen = &object("LevelSelection").addComponent<LevelSelectionScript>();
        // The references are filled in before the first frame, so the script's start-up already
        // finds its panels and its lock.
        screen->Citylevels = city;
        screen->Desertlevels = desert;
        screen->levelsLock = lock;
        screen->sound = board;
        screen->lockDialog = lockDialog;
        screen->loading = loading;
        screen->videoWarningText = warning;
        // Sets the build position from which moves to the next or previous scene count, while the
        // active scene is still named "screen" in the tests below.
        go(LevelMenu);
        frames(1);
        // Drops whatever the start-up sent to the device, so that clicks() counts from zero for
        // the test itself.
        device->clear();
    }
    /// Index of the one shown card of a panel, or -1 when not exactly one is shown.
    static int shownCard(const engine::Object* panel) {
        int shown = -1;
        for (size_t i = 0; i < panel->childCount(); ++i)
            if (panel->child(i)->activeSelf()) {
                // A second active card ends the search with -1. With cards 0 and 3 both active,
                // the loop stores 0 and returns -1 on reaching 3.
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

TEST_F(LevelSelectionTest, EntryShowsTheModesFirstCardUnlockedOnAFreshInstall) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        // A level left over from an earlier visit: entry must ignore it and go back to level 1.
        engine::Prefs::setInt(keys::levelno, 7);
        open(mode);
        engine::Object* panel = mode == 1 ? city : desert;
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE((mode == 1 ? desert : city)->activeSelf());
        EXPECT_EQ(screen->levels.get(), panel);
        EXPECT_EQ(shownCard(panel), 0);
        EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 1);
        EXPECT_EQ(engine::Prefs::getInt(keys::levelUnlock(mode, 1)), 1);
        EXPECT_FALSE(lock->activeSelf());
        EXPECT_EQ(engine::Log::lines().front(), "Level no start : 0");  // creation, before the board's start
    }
}

// Walks over both ends of the ten cards in both directions. After every step the script's field,
// the visible card, the stored level and the lock must agree.
TEST_F(LevelSelectionTest, PagingWrapsBothWaysAndLevelnoFollowsTheShownCard) {
    open(1);
    struct Step {
        const char* op;
        // The zero-based card expected after the step; the stored level is one higher, so
        // PrevLevel from card 0 gives card 9 and a "levelno" of 10.
        int card;
    };
    const Step steps[] = {{"PrevLevel", 9}, {"NextLevel", 0}, {"NextLevel", 1}, {"PrevLevel", 0},
                          {"PrevLevel", 9}, {"PrevLevel", 8}, {"NextLevel", 9}, {"NextLevel", 0}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(n) + " " + s.op);
        call(*screen, s.op);
        // One click sound per step, so the step counter doubles as the expected number of clicks.
        EXPECT_EQ(clicks(), ++n);
        EXPECT_EQ(screen->levelno, s.card);
        EXPECT_EQ(shownCard(city), s.card);
        EXPECT_EQ(engine::Prefs::getInt(keys::levelno), s.card + 1);
        EXPECT_EQ(lock->activeSelf(), s.card != 0);  // only level 1 is unlocked
    }
}

TEST_F(LevelSelectionTest, OnlyAnUnlockValueOfOneUnlocks) {
    struct Case {
        // An empty optional stands for a key that was never written, which differs from a stored
        // 0.
        std::optional<int> value;
        bool locked;
    };
    // The values 2 and -1 show that the script compares with exactly 1 and does not accept just
    // any non-zero number.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{2, true}, Case{-1, true}, Case{1, false}}) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "no key");
        SetUp();
        // Seeded between SetUp, which would discard it, and open(), which reads the keys.
        if (c.value) engine::Prefs::setInt(keys::levelUnlock(2, 2), *c.value);
        engine::Prefs::setInt(keys::levelUnlock(1, 2), 1);  // the other mode's key counts for nothing here
        open(2);
        screen->NextLevel();
        EXPECT_EQ(lock->activeSelf(), c.locked);
    }
}

TEST_F(LevelSelectionTest, StartOnALockedLevelShowsTheLockDialogAndLoadsNothing) {
    open(1);
    screen->NextLevel();
    device->clear();
    call(*screen, "Start", engine::ObjectRef(lock));
    EXPECT_TRUE(lockDialog->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(clicks(), 1);
    // The level is logged even though the start is refused, so this line in the log does not prove
    // that a scene was loaded.
    EXPECT_EQ(engine::Log::lines().back(), "level no : 2");
    // A scene load takes effect on a later frame, so the test lets two pass before it concludes
    // that none was requested.
    frames(2);
    EXPECT_EQ(activeScene(), "screen");
    engine::Object& ok = object("Ok");
    screen->LockDialogeOkBtn(&ok);
    EXPECT_FALSE(lockDialog->activeSelf());
    // Read straight after the handler with no frame in between, so this is the pressed size of the
    // button.
    EXPECT_EQ(ok.transform().localScale, glm::vec3(0.8f));
}

TEST_F(LevelSelectionTest, StartOnAnUnlockedLevelOpensTheModesLevelScene) {
    struct Case {
        int mode;
        const char* scene;
    };
    for (const Case& c : {Case{1, "GameScene"}, Case{2, "DesertScene"}}) {
        SCOPED_TRACE(c.mode);
        SetUp();
        engine::Prefs::setInt(keys::levelUnlock(c.mode, 3), 1);
        open(c.mode);
        // Two steps from card 0 reach card 2, which is level 3, the one unlocked above.
        screen->NextLevel();
        screen->NextLevel();
        screen->Start(nullptr);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(engine::Log::lines().back(), "level no : 3");
        // The loading panel appears within the call itself, but the scene changes on the next
        // frame.
        frames(1);
        EXPECT_EQ(activeScene(), c.scene);
        EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 3);
    }
}

TEST_F(LevelSelectionTest, LevelSelectOpensTheNextSceneWhateverTheLockAndTheMode) {
    open(2);
    // Takes a level number, not a card index, and stores it as given. Level 6 is locked here and
    // the mode is 2, yet GameScene opens, where Start would have opened DesertScene.
    screen->LevelSelect(6);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 6);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(clicks(), 1);
    frames(1);
    EXPECT_EQ(activeScene(), "GameScene");
}

// With no panel chosen, paging has no cards to move through and the level stays at 0. Start still
// shows the loading panel, although no scene follows.
TEST_F(LevelSelectionTest, AModeOtherThanOneOrTwoTakesNoPanelAndStartOpensNothing) {
    open(3);
    EXPECT_FALSE(city->activeSelf());
    EXPECT_FALSE(desert->activeSelf());
    EXPECT_EQ(shownCard(city), -1);
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(3, 1)));
    screen->NextLevel();
    EXPECT_EQ(screen->levelno, 0);
    screen->Start(nullptr);
    EXPECT_TRUE(loading->activeSelf());
    frames(2);
    EXPECT_EQ(activeScene(), "screen");
}

TEST_F(LevelSelectionTest, WithoutAVideoReadyTheWarningShowsForTwoSecondsAndNothingUnlocks) {
    open(1);
    screen->WatchVideoToUnlock(5);
    EXPECT_TRUE(warning->activeSelf());
    // Brackets the 2 s of the warning from both sides, at 1.9 s and at 2.1 s.
    seconds(1.9f);
    EXPECT_TRUE(warning->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(1, 5)));
    EXPECT_EQ(videoAds->playCount(), 0);
}

TEST_F(LevelSelectionTest, AWatchedVideoUnlocksTheLevelWhenItsPlaybackEndsAndATapMeanwhileDoesNothing) {
    open(2, 0.5);
    // Passes the 0.5 s after which the service is ready, so the request below plays at once
    // instead of warning.
    seconds(0.6f);
    for (int i = 0; i < 4; ++i) screen->NextLevel();  // card 5 shown, locked
    ASSERT_TRUE(lock->activeSelf());
    screen->WatchVideoToUnlock(5);
    EXPECT_EQ(videoAds->playCount(), 1);
    EXPECT_FALSE(warning->activeSelf());
    // Puts the second tap in the middle of the playback. The waits add up to 0.9 s before the
    // first unlock check and 1.2 s before the second, on either side of the 1 s playback.
    seconds(0.5f);
    screen->WatchVideoToUnlock(6);  // a tap while the video plays asks nothing new
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(videoAds->playCount(), 1);
    seconds(0.4f);  // the playback lasts 1 s
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(2, 5)));
    EXPECT_TRUE(lock->activeSelf());
    seconds(0.3f);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelUnlock(2, 5)), 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 5);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(shownCard(desert), 4);
    // The tap on level 6 must not be queued either: its key is still missing after the first video
    // has ended.
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(2, 6)));
}

TEST_F(LevelSelectionTest, WithNoPlaybackRunningTheUnlockFollowsATenthOfASecondAfterTheCall) {
    open(1);
    // Calls the step after a video directly, with no playback to wait for, so just the short delay
    // remains: five frames fall short of it and seven go past it.
    call(*screen, "VideoShown", 4);
    frames(5);
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(1, 4)));
    frames(2);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelUnlock(1, 4)), 1);
    // The first card was on show until now, so the unlock itself moves the stored level to 4.
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 4);
}

TEST_F(LevelSelectionTest, BackAndEscapeGoOneSceneBack) {
    for (bool useEscape : {false, true}) {
        SCOPED_TRACE(useEscape ? "Escape" : "back button");
        SetUp();
        open(1);
        engine::Object& back = object("Back");
        if (useEscape) {
            escape();
        } else {
            screen->BackClicked(&back);
            EXPECT_EQ(back.transform().localScale, glm::vec3(0.8f));
            // The handler just requests the move; the scene changes in this frame. The Escape
            // branch needs no extra frame here.
            frames(1);
        }
        EXPECT_EQ(activeScene(), "CarSelect");
    }
}

}  // namespace
