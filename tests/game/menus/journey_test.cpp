// A player's way through the real menu scenes on a fresh store, touching the controls as a finger would:
// splash, main menu and settings, the desert mode, the showroom, the level selection and the desert level;
// Escape on each screen; the video unlock; quitting from the exit dialog with the keys written.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/quality.h"
#include "engine/scene/content.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "engine/ui/ui_system.h"
#include "packages/ads/simulated_mediation.h"
#include "packages/ads/simulated_video.h"
#include "packages/splines/chase_camera.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Drives whole scenes by object path and judges them by what the player would leave behind: the
// active scene, the preference keys, the shown objects and the log. SetUp swaps in simulated ad
// services, an in-memory store and the real content; start() then loads a scene by build index,
// and tap() clicks a control and runs the frame in which its effect lands. The screens pass state
// to one another through the preferences, so the order of taps in a test matters. The helpers read
// the scene that is active at the time of the call, so a path is valid just while its scene is up.
struct JourneyTest : MenuTest {
    // The three pointers do not own their objects: ownership moves to the installers and to Prefs
    // in SetUp, and the tests keep these to inspect counters and stored values.
    ads::SimulatedMediation* mediation = nullptr;
    ads::SimulatedVideo* video = nullptr;
    engine::MemoryPrefsStore* store = nullptr;

    // Some tests call this again inside a loop to get a fresh store for each case, so it must stay
    // repeatable. Keys set before the call are lost, because Prefs is reopened on a new empty
    // store.
    void SetUp() override {
        MenuTest::SetUp();
        auto m = std::make_unique<ads::SimulatedMediation>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr null. The
        // same holds for the video service and the store below.
        mediation = m.get();
        ads::installMediation(std::move(m));
        // The service becomes ready after 2 s and a playback lasts 4 s; the waits in the video
        // test are chosen around these two numbers.
        auto v = std::make_unique<ads::SimulatedVideo>(ads::SimulatedVideo::Timing{2.0, 4.0});
        video = v.get();
        ads::installVideo(std::move(v));
        auto s = std::make_unique<engine::MemoryPrefsStore>();
        store = s.get();
        engine::Prefs::open(std::move(s));
        engine::ui::install();
        engine::registerAudioClipLoader();
        std::vector<engine::ContentProblem> problems;
        // When gtest itself runs SetUp, a failure here skips the test body. In a direct call from
        // a loop it just leaves SetUp, and the loop goes on.
        ASSERT_TRUE(engine::openContent(BUSLINE_CONTENT_DIR, problems));
    }
    void TearDown() override {
        MenuTest::TearDown();
        // Emptied after the base teardown, so the next test does not get assets cached by this
        // one.
        engine::Assets::clearCache();
    }

    /// Starts the game at a build index.
    void start(int index) {
        // A failed assertion returns from this helper, not from the test that called it. The frame
        // after the load gives the new scene its first update before anything is tapped.
        ASSERT_TRUE(engine::SceneManager::loadNow(index));
        frames(1);
    }
    engine::Object& at(const std::string& path) {
        engine::Object* o = engine::SceneManager::active()->find(path);
        EXPECT_NE(o, nullptr) << path << " in " << activeScene();
        static engine::Scene spare("missing");
        return o ? *o : spare.createObject("missing");
    }
    /// A finger taps the control; the frame that delivers the touch runs.
    void tap(const std::string& path) {
        // click() gives back an empty string on success and otherwise a reason, which the
        // assertion prints. After a refusal no frame is run.
        const std::string why = engine::ui::click(at(path));
        ASSERT_EQ(why, "") << path;
        frames(1);
    }
    // Asks about the whole parent chain: an active object under a hidden panel counts as not
    // shown.
    bool shownInScene(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string label(const std::string& path) {
        auto* t = at(path).getComponent<engine::ui::Text>();
        return t ? t->text : "(no text)";
    }
    /// Frames until the named scene is active, for at most `limit` seconds.
    bool reach(const std::string& name, float limit = 3) {
        // The name is tested before each frame, so no frame runs if the scene is already active.
        // The return compares once more to catch a change made by the last permitted frame.
        for (int i = 0; i < static_cast<int>(limit / kDt) && activeScene() != name; ++i) frames(1);
        return activeScene() == name;
    }
    static bool logged(const std::string& line) {
        // Compares whole lines over the whole log, so a match may come from any earlier step of
        // the test.
        for (auto& l : engine::Log::lines())
            if (l == line) return true;
        return false;
    }
};

// One long run on a single store: each screen starts from the keys the previous one wrote. Scene
// changes are mostly asserted rather than expected, because the paths that follow exist just in
// the right scene.
TEST_F(JourneyTest, FromTheSplashToTheDesertLevelOnAFreshStore) {
    start(Splash);
    EXPECT_EQ(mediation->startCount(), 1);
    EXPECT_EQ(mediation->adTypes(), 135);
    EXPECT_FALSE(mediation->appKey().empty());
    ASSERT_TRUE(reach("Menu", 1.3f));

    // Settings: the defaults are written the first time the dialog shows; two toggles.
    EXPECT_FALSE(engine::Prefs::hasKey(keys::sounds));
    tap("/Canvas/MainMenu/Settings");
    ASSERT_TRUE(shownInScene("/Canvas/SettingsDialog"));
    // The fallback of -1 tells a stored 0 from a missing key. For sounds, 0 means on and 1 means
    // off, as the On and Off objects below show.
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds, -1), 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::music, -1), 0);
    EXPECT_EQ(engine::Prefs::getFloat(keys::tiltsens), 1.0f);
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission), 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows, -1), 0);
    EXPECT_TRUE(shownInScene("/Canvas/SettingsDialog/Panel/Sound/Button/On"));
    // Tilt and transmission keep their keys but stay out of the dialog: nothing in driving reads them.
    EXPECT_TRUE(at("/Canvas/SettingsDialog/Panel/Transmission/Button/Automatic").activeSelf());
    EXPECT_FALSE(shownInScene("/Canvas/SettingsDialog/Panel/Transmission"));
    EXPECT_FALSE(shownInScene("/Canvas/SettingsDialog/Panel/Tilt"));
    EXPECT_EQ(at("/Canvas/SettingsDialog/Panel/Tilt/Slider").getComponent<engine::ui::Slider>()->value(), 1.0f);
    tap("/Canvas/SettingsDialog/Panel/Sound/Button");
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds), 1);
    EXPECT_TRUE(shownInScene("/Canvas/SettingsDialog/Panel/Sound/Button/Off"));
    // The toggle must reach the running audio source too, not just the stored key.
    EXPECT_FALSE(at("/SoundManager/Effects").getComponent<engine::AudioSource>()->enabled());
    tap("/Canvas/SettingsDialog/Panel/Shadows/Button");
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows), 1);
    EXPECT_EQ(engine::QualitySettings::level(), 4);
    // Both keys hold 1 by now; the lines with 0 are found because the search covers the earlier
    // log as well.
    EXPECT_TRUE(logged("sound pref in fun: 0"));
    EXPECT_TRUE(logged("shadows pref in fun: 0"));
    // slide() reports like click() but runs no frame, hence the explicit one below. The tolerance
    // allows for a drag that does not land exactly on 0.4.
    ASSERT_EQ(engine::ui::slide(at("/Canvas/SettingsDialog/Panel/MusicVolume/Slider"), 0.4f), "");
    frames(1);
    EXPECT_NEAR(engine::Prefs::getFloat(keys::musicvolume), 0.4f, 0.01f);
    EXPECT_NEAR(at("/SoundManager").getComponent<SoundManager>()->musicVolume, 0.4f, 0.01f);
    tap("/Canvas/SettingsDialog/Panel/Close");
    EXPECT_FALSE(shownInScene("/Canvas/SettingsDialog"));

    tap("/Canvas/MainMenu/Play");
    ASSERT_EQ(activeScene(), "ModeSelection");
    // Entering the mode screen leaves mode 1 chosen; the tap on Desert turns it to 2, which later
    // selects the desert cards and the desert scene.
    EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), 1);
    tap("/Canvas/ModeSelection/Desert");
    EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), 2);
    tap("/Canvas/ModeSelection/Play");
    ASSERT_EQ(activeScene(), "CarSelect");

    // The showroom: bus 0 owned; bus 1 refused without cash, bought with it.
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 0);
    // A vehicle lock key of 1 means owned and 0 means locked, the reverse of what its name
    // suggests.
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(0)), 1);
    EXPECT_EQ(label("/Canvas/Cash/Amount"), "0");
    EXPECT_FALSE(shownInScene("/Canvas/Showroom/Buy"));
    tap("/Canvas/Showroom/Next");
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 1);
    EXPECT_TRUE(shownInScene("/Canvas/Showroom/Lock"));
    EXPECT_EQ(label("/Canvas/Showroom/Lock/Price"), "5000");
    // Compares object identity, so the camera must aim at the very LookAt child of the bus now
    // shown.
    EXPECT_EQ(at("/ShowroomCamera").getComponent<splines::ChaseCamera>()->lookAtTarget.get(),
              &at("/Vehicles/Coach/LookAt"));
    // PLAY gives way to BUY while the shown bus is locked.
    EXPECT_FALSE(shownInScene("/Canvas/Showroom/Play"));
    tap("/Canvas/Showroom/Buy");
    EXPECT_TRUE(shownInScene("/Canvas/CashWarning"));
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(1)), 0);
    tap("/Canvas/CashWarning/Panel/Back");
    // Written straight to the preferences with no scene reload, so Buy has to read the cash when
    // tapped: 6000 less the price of 5000 leaves 1000.
    engine::Prefs::setInt(keys::cash, 6000);  // as if two routes had paid
    tap("/Canvas/Showroom/Buy");
    EXPECT_EQ(engine::Prefs::getInt(keys::cash), 1000);
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicleLock(1)), 1);
    EXPECT_EQ(label("/Canvas/Cash/Amount"), "1000");
    EXPECT_EQ(label("/Canvas/Congratulations/Panel/Message"), "Congratulation! you unlocked Train succesfully.");
    EXPECT_FALSE(shownInScene("/Canvas/Showroom/Lock"));
    tap("/Canvas/Congratulations/Panel/Ok");
    tap("/Canvas/Showroom/Play");
    EXPECT_TRUE(logged("vehicle no : 1"));
    ASSERT_EQ(activeScene(), "Level_Menu");

    // The level selection: the desert cards, paging that wraps, a locked level, level 1.
    EXPECT_TRUE(shownInScene("/Canvas/LevelSelection/DesertLevels/Level1"));
    EXPECT_FALSE(shownInScene("/Canvas/LevelSelection/CityLevels"));
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelUnlock(2, 1)), 1);
    // Paging back from level 1 wraps to level 10, which is locked on a fresh store, so one tap
    // sets up the refusal below.
    tap("/Canvas/LevelSelection/Previous");
    EXPECT_TRUE(shownInScene("/Canvas/LevelSelection/DesertLevels/Level10"));
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 10);
    EXPECT_TRUE(shownInScene("/Canvas/LevelSelection/Lock"));
    tap("/Canvas/LevelSelection/Start");
    EXPECT_TRUE(shownInScene("/Canvas/LockDialog"));
    EXPECT_EQ(activeScene(), "Level_Menu");
    tap("/Canvas/LockDialog/Panel/Ok");
    EXPECT_FALSE(shownInScene("/Canvas/LockDialog"));
    tap("/Canvas/LevelSelection/Next");
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 1);
    EXPECT_FALSE(shownInScene("/Canvas/LevelSelection/Lock"));
    tap("/Canvas/LevelSelection/Start");
    EXPECT_TRUE(logged("level no : 1"));
    EXPECT_EQ(activeScene(), "DesertScene");
    EXPECT_EQ(engine::SceneManager::activeIndex(), DesertScene);
    // The bus and the mode chosen screens ago must still be stored when the level opens, along
    // with the level.
    EXPECT_EQ(engine::Prefs::getInt(keys::vehicle), 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), 2);
}

TEST_F(JourneyTest, EscapeOpensTheExitDialogInTheMenuAndGoesBackEverywhereElse) {
    struct Case {
        int index;
        const char* after;
    };
    const Case cases[] = {
        {Menu, "Menu"}, {ModeSelectionScene, "Menu"}, {CarSelect, "ModeSelection"}, {LevelMenu, "CarSelect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Gives each case its own store and services. The mode key has to be set after this call,
        // since the new store starts empty.
        SetUp();
        engine::Prefs::setInt(keys::ModeNo, 1);
        start(c.index);
        escape();
        EXPECT_EQ(activeScene(), c.after);
        // In the menu the scene name stays the same, so the dialog is the real evidence. A second
        // Escape leaves it open instead of closing it.
        if (c.index == Menu) {
            EXPECT_TRUE(shownInScene("/Canvas/ExitDialog"));
            escape();
            EXPECT_TRUE(shownInScene("/Canvas/ExitDialog"));
        }
    }
}

// Starts directly at the level screen, so each Back must lead to a fixed previous scene and cannot
// rely on the screens visited before.
TEST_F(JourneyTest, BackButtonsWalkTheChainBackToTheMenu) {
    engine::Prefs::setInt(keys::ModeNo, 1);
    start(LevelMenu);
    tap("/Canvas/LevelSelection/Back");
    ASSERT_EQ(activeScene(), "CarSelect");
    tap("/Canvas/Showroom/Back");
    ASSERT_EQ(activeScene(), "ModeSelection");
    tap("/Canvas/ModeSelection/Back");
    EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(JourneyTest, QuittingFromTheExitDialogEndsTheGameWithTheKeysWritten) {
    start(Menu);
    tap("/Canvas/MainMenu/Settings");
    // Turns the music key from its default of 0 to 1, which gives the final check a value that
    // differs from the default.
    tap("/Canvas/SettingsDialog/Panel/Music/Button");
    tap("/Canvas/SettingsDialog/Panel/Close");
    tap("/Canvas/MainMenu/Exit");
    ASSERT_TRUE(shownInScene("/Canvas/ExitDialog"));
    tap("/Canvas/ExitDialog/Panel/No");
    EXPECT_FALSE(shownInScene("/Canvas/ExitDialog"));
    // Answering No must close the dialog without requesting a quit; the request is tested again
    // after Yes.
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
    tap("/Canvas/MainMenu/Exit");
    tap("/Canvas/ExitDialog/Panel/Yes");
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
    // Reads the store itself rather than Prefs, which proves that the values were written out and
    // not just held in memory. The count is asserted first because at() throws on a missing key.
    const auto saved = store->loadAll();
    ASSERT_TRUE(saved.count("music"));
    EXPECT_EQ(std::get<int>(saved.at("music")), 1);
    // This key was not touched by any tap; it is there because opening the settings dialog wrote
    // the defaults.
    EXPECT_EQ(std::get<int>(saved.at("transmission")), 1);
}

TEST_F(JourneyTest, AVideoUnlocksTheShownLevelWhenItEndsAndWarnsWhileNoneIsReady) {
    engine::Prefs::setInt(keys::ModeNo, 1);
    start(LevelMenu);
    tap("/Canvas/LevelSelection/Next");
    ASSERT_TRUE(shownInScene("/Canvas/LevelSelection/Lock"));
    tap("/Canvas/LevelSelection/CityLevels/Level2/WatchVideo");  // the video service is not ready yet
    EXPECT_TRUE(shownInScene("/Canvas/LevelSelection/VideoWarning"));
    // The warning stays up for 2 s: still shown at 1.9 s, gone at 2.1 s. By then the video service
    // has passed its 2 s too, so the next tap can play.
    seconds(1.9f);
    EXPECT_TRUE(shownInScene("/Canvas/LevelSelection/VideoWarning"));
    seconds(0.2f);
    EXPECT_FALSE(shownInScene("/Canvas/LevelSelection/VideoWarning"));
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(1, 2)));

    tap("/Canvas/LevelSelection/CityLevels/Level2/WatchVideo");
    EXPECT_EQ(video->playCount(), 1);
    EXPECT_FALSE(shownInScene("/Canvas/LevelSelection/VideoWarning"));
    // The playback takes 4 s. At 3.8 s no key may exist yet; at 4.2 s the unlock has to be written
    // and the overlay gone without leaving the screen.
    seconds(3.8f);
    EXPECT_FALSE(engine::Prefs::hasKey(keys::levelUnlock(1, 2)));
    seconds(0.4f);
    EXPECT_EQ(engine::Prefs::getInt(keys::levelUnlock(1, 2)), 1);
    EXPECT_FALSE(shownInScene("/Canvas/LevelSelection/Lock"));
    tap("/Canvas/LevelSelection/Start");
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 2);
}

TEST_F(JourneyTest, ALinkButtonOpensItsLinkOnlyInTheLog) {
    start(Menu);
    tap("/Canvas/MainMenu/Feedback");
    tap("/Canvas/MainMenu/Privacy");
    EXPECT_TRUE(diagnosed("https://busline.example.org/feedback"));
    EXPECT_TRUE(diagnosed("https://busline.example.org/privacy"));
    // After the tap and the frames that follow, the button must be back at full size.
    EXPECT_EQ(at("/Canvas/MainMenu/Feedback").transform().localScale, glm::vec3(1.0f));
}

}  // namespace
