// The settings dialog: the five defaults on a fresh install, saved values shown as they are, the sound and
// music toggles with their channels, the transmission decided by the display, shadows with the quality level.
#include "game/menus/game_settings.h"

#include <gtest/gtest.h>

#include "engine/platform/display.h"
#include "engine/render/quality.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Both pointers stay null until open() has built the dialog. AddedRowsTest builds its own with
// openAll() instead, which leaves tilt null.
struct GameSettingsTest : MenuTest {
    GameSettings* settings = nullptr;
    engine::ui::Slider* tilt = nullptr;

    // Builds and wires the dialog, then starts the scene. Saved values must be written before this
    // call, because the dialog takes them up as it opens; soundBoard() comes first because board
    // is used two lines on.
    void open() {
        soundBoard();
        settings = &object("Settings").addComponent<GameSettings>();
        settings->sound = board;
        settings->soundActive = &object("SoundOn");
        settings->soundInActive = &object("SoundOff");
        settings->musicActive = &object("MusicOn");
        settings->musicInActive = &object("MusicOff");
        settings->Manual = &object("Manual");
        settings->Automatic = &object("Automatic");
        settings->ShadowOn = &object("ShadowOn");
        settings->ShadowOff = &object("ShadowOff");
        tilt = &object("Tilt").addComponent<engine::ui::Slider>();
        // Sends each change of the slider to the dialog's TiltSensitivity, the path by which a
        // moved slider reaches the saved key.
        tilt->onValueChanged.push_back({engine::ComponentRef(settings), "TiltSensitivity", {}, true});
        settings->tiltslider = tilt;
        go(Menu);
        frames(1);
    }
    /// What the dialog shows: "sound music transmission shadows", each "on"/"off" or "auto"/"manual" ("?" for
    /// a pair that does not show exactly one of its two objects).
    std::string shown() const {
        // Two objects in the same state, both shown or both hidden, give "?", so a half-switched
        // pair fails the comparison instead of passing as one of its values.
        auto pair = [](const engine::ObjectRef& a, const engine::ObjectRef& b, const char* ta, const char* tb) {
            if (a->activeSelf() == b->activeSelf()) return std::string("?");
            return std::string(a->activeSelf() ? ta : tb);
        };
        // Reads all eight objects, so it belongs with open(); openAll() leaves the sound, music
        // and transmission pairs unset.
        return pair(settings->soundActive, settings->soundInActive, "on", "off") + " " +
               pair(settings->musicActive, settings->musicInActive, "on", "off") + " " +
               pair(settings->Automatic, settings->Manual, "auto", "manual") + " " +
               pair(settings->ShadowOn, settings->ShadowOff, "on", "off");
    }
};

TEST_F(GameSettingsTest, AFreshInstallWritesTheFiveDefaultsAndShowsThem) {
    // Starts from a level other than the expected 3, so the check below proves that opening the
    // dialog applied the quality for shadows off.
    engine::QualitySettings::setLevel(5);
    open();
    // Reading with -1 as the fallback tells a key that was written as 0 from one that is missing.
    // For sounds and music 0 means on, while for shadows it means off.
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds, -1), 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::music, -1), 0);
    EXPECT_EQ(engine::Prefs::getFloat(keys::tiltsens, -1), 1.0f);
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission, -1), 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows, -1), 0);
    EXPECT_EQ(shown(), "on on auto off");
    EXPECT_EQ(engine::QualitySettings::level(), 3);
    EXPECT_EQ(tilt->value(), 1.0f);
    EXPECT_TRUE(board->source1->enabled());
    EXPECT_TRUE(board->source2->enabled());
}

TEST_F(GameSettingsTest, SavedValuesAreKeptAndShownAsTheyAre) {
    struct Case {
        int sounds, music;
        float tilt;
        int transmission, shadows;
        const char* shows;
        int quality;
        float slider;  // the tilt slider (range 0 to 1) holds the saved value inside its range
    };
    // Odd values fall to one side: sounds 2 counts as on because just 1 is off, transmission 7
    // shows as manual because it is not 1, and shadows 5 shows as off because it is not 1. Quality
    // is 4 with shadows and 3 without.
    const Case cases[] = {
        {1, 1, 0.3f, 2, 1, "off off manual on", 4, 0.3f},
        {2, 0, 0.0f, 1, 0, "on on auto off", 3, 0.0f},
        {0, 1, 0.75f, 7, 5, "on off manual off", 3, 0.75f},
        {0, 0, 3.0f, 1, 0, "on on auto off", 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // Each case needs a new scene and dialog. The five keys are all written after this and
        // before open(), so nothing saved by the case before shows through.
        SetUp();
        engine::Prefs::setInt(keys::sounds, c.sounds);
        engine::Prefs::setInt(keys::music, c.music);
        engine::Prefs::setFloat(keys::tiltsens, c.tilt);
        engine::Prefs::setInt(keys::transmission, c.transmission);
        engine::Prefs::setInt(keys::shadows, c.shadows);
        open();
        EXPECT_EQ(shown(), c.shows);
        EXPECT_EQ(engine::QualitySettings::level(), c.quality);
        EXPECT_FLOAT_EQ(tilt->value(), c.slider);
        // In the last case the slider shows 1.0 while the key must still hold 3.0, so opening the
        // dialog may not save the slider's limited value back through its listener.
        EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::tiltsens), c.tilt);
        EXPECT_EQ(engine::Prefs::getInt(keys::transmission), c.transmission);
        EXPECT_EQ(engine::Prefs::getInt(keys::shadows), c.shadows);
        // The effects channel, source2, follows the sounds key, and the music channel, source1,
        // follows the music key; both are off at exactly 1.
        EXPECT_EQ(board->source2->enabled(), c.sounds != 1);
        EXPECT_EQ(board->source1->enabled(), c.music != 1);
    }
}

TEST_F(GameSettingsTest, SoundAndMusicToggleTheirKeyDisplayAndChannelAndLogTheValueBefore) {
    open();
    engine::Log::clear();
    settings->soundNext();
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds), 1);
    EXPECT_FALSE(board->source2->enabled());
    EXPECT_EQ(shown(), "off on auto off");
    settings->soundNext();
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds), 0);
    EXPECT_TRUE(board->source2->enabled());
    settings->MusicNext();
    EXPECT_EQ(engine::Prefs::getInt(keys::music), 1);
    EXPECT_FALSE(board->source1->enabled());
    EXPECT_TRUE(board->source2->enabled());
    EXPECT_EQ(shown(), "on off auto off");
    // Each line carries the value before the press: the first sound press logs 0 and saves 1, the
    // second logs 1 and saves 0. The log was cleared after opening, so just the presses count.
    EXPECT_EQ(engine::Log::lines(),
              (std::vector<std::string>{"sound pref in fun: 0", "sound pref in fun: 1", "music pref in fun: 0"}));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GameSettingsTest, TransmissionFollowsTheDisplayAndShadowsTheKey) {
    engine::Prefs::setInt(keys::transmission, 7);
    engine::Prefs::setInt(keys::shadows, 5);
    open();
    engine::Log::clear();
    // The saved 7 opened as manual, so this press turns to automatic and saves 1; the next finds
    // automatic shown and saves 2.
    settings->TransmissionControl();
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission), 1);
    settings->TransmissionControl();
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission), 2);
    EXPECT_EQ(shown(), "on on manual off");
    // Shadows go by the saved number instead: 5 is not 1, so the first press switches them on, and
    // the second takes 1 back to 0.
    settings->ShadowNext();
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows), 1);
    EXPECT_EQ(engine::QualitySettings::level(), 4);
    EXPECT_EQ(shown(), "on on manual on");
    settings->ShadowNext();
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows), 0);
    EXPECT_EQ(engine::QualitySettings::level(), 3);
    EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{"trans pref in fun: 7", "trans pref in fun: 1",
                                                              "shadows pref in fun: 5", "shadows pref in fun: 1"}));
}

/// The dialog's added rows: volume sliders, labels and on/off pairs.
struct AddedRowsTest : GameSettingsTest {
    std::vector<engine::DisplayMode> requested;
    void SetUp() override {
        GameSettingsTest::SetUp();
        // Stands in for the window: each mode the dialog asks for is recorded in order, and the
        // tests read the requests from there.
        engine::Display::setHandler([this](const engine::DisplayMode& m) { requested.push_back(m); });
    }
    // Needs settings to be assigned already, as the listener is bound to it. The range is set
    // before the listener is added, so setting it cannot call the dialog.
    engine::ui::Slider* slider(const char* name, const char* op) {
        auto* s = &object(name).addComponent<engine::ui::Slider>();
        s->setMinValue(0);
        s->setMaxValue(1);
        s->onValueChanged.push_back({engine::ComponentRef(settings), op, {}, true});
        return s;
    }
    engine::ui::Text* label(const char* name) { return &object(name).addComponent<engine::ui::Text>(); }
    // Wires the added rows and the shadows pair, all before go(Menu) starts the dialog. The device
    // is cleared at the end so that sounds from opening are not counted.
    void openAll() {
        soundBoard();
        settings = &object("Settings").addComponent<GameSettings>();
        settings->sound = board;
        settings->masterSlider = slider("Master", "MasterVolume");
        settings->effectsSlider = slider("Effects", "EffectsVolume");
        settings->windowModeLabel = label("WindowMode");
        settings->resolutionLabel = label("Resolution");
        settings->qualityLabel = label("Quality");
        settings->uiScaleLabel = label("UiScale");
        settings->ShadowOn = &object("ShadowOn");
        settings->ShadowOff = &object("ShadowOff");
        settings->frameTimeOn = &object("FrameTimeOn");
        settings->frameTimeOff = &object("FrameTimeOff");
        settings->hintsOn = &object("HintsOn");
        settings->hintsOff = &object("HintsOff");
        go(Menu);
        frames(1);
        device->clear();
    }
    // Plays one click and returns the volume the device received. With no event at all it returns
    // -1, which keeps "nothing played" apart from "played at volume 0".
    float clickVolume() {
        device->clear();
        board->ButtonClickSound();
        return device->events().empty() ? -1 : device->events().back().volume;
    }
    std::string labels() const {
        return settings->windowModeLabel->text + " " + settings->resolutionLabel->text + " " +
               settings->qualityLabel->text + " " + settings->uiScaleLabel->text;
    }
};

TEST_F(AddedRowsTest, VolumesAreSavedAndEveryEffectIsHeardAtOnceAtTheMasterTimesTheEffectsVolume) {
    openAll();
    EXPECT_FLOAT_EQ(clickVolume(), 1);
    settings->effectsSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::effectsvolume), 0.5f);
    EXPECT_FLOAT_EQ(clickVolume(), 0.5f);
    settings->masterSlider->setValue(0.5f);
    EXPECT_FLOAT_EQ(board->masterVolume, 0.5f);
    // Both factors apply: 0.5 for the master times 0.5 for the effects gives 0.25.
    EXPECT_FLOAT_EQ(clickVolume(), 0.25f);
    board->source1->music = true;  // the music channel answers to the music volume only, still full
    // Master 0.5 times a full music volume gives 0.5; had the effects volume counted too, this
    // would be 0.25.
    EXPECT_FLOAT_EQ(board->source1->heardVolume(), 0.5f);
    settings->effectsSlider->setValue(0);
    EXPECT_FLOAT_EQ(clickVolume(), 0);  // silence, with "sounds" still meaning on
    EXPECT_EQ(engine::Prefs::getInt(keys::sounds), 0);
}

TEST_F(AddedRowsTest, DisplayRowsStepThroughTheirChoicesSaveThemAndAskTheWindow) {
    openAll();
    EXPECT_EQ(labels(), "WINDOW 1280x720 High 100%");
    settings->WindowModeNext();
    settings->ResolutionNext();
    // One request per press: the first carries the full screen, the second the new size.
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_TRUE(requested[0].fullscreen);
    EXPECT_EQ(requested[1].size, glm::ivec2(1366, 768));
    EXPECT_EQ(engine::Prefs::getInt(keys::windowmode), 2);
    EXPECT_EQ(engine::Prefs::getString(keys::resolution), "1366x768");
    settings->QualityNext();  // High -> Shadows: the shadows row follows the preset
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows), 1);
    EXPECT_TRUE(settings->ShadowOn->activeSelf());
    settings->QualityNext();
    // The steps run from High at level 3 to Shadows at 4, then to 5, and wrap round to 0.
    settings->QualityNext();  // past the last preset: the first, without shadows
    EXPECT_EQ(engine::QualitySettings::level(), 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::shadows), 0);
    // Shadows come on from level 0, so the quality jumps straight to 4, the Shadows preset, and is
    // saved as the chosen one.
    settings->ShadowNext();  // and the shadows row moves a chosen quality along
    EXPECT_EQ(engine::Prefs::getInt(keys::quality), 4);
    settings->UiScaleNext();
    EXPECT_FLOAT_EQ(engine::ui::Canvas::userScale(), 1.15f);
    EXPECT_EQ(labels(), "FULL SCREEN 1366x768 Shadows 115%");
    settings->FrameTimeNext();
    settings->HintsNext();
    // Both rows start as on, so one press saves 0; the -1 fallback shows that the key was really
    // written.
    EXPECT_EQ(engine::Prefs::getInt(keys::frametime, -1), 0);
    EXPECT_EQ(engine::Prefs::getInt(keys::hints, -1), 0);
    EXPECT_TRUE(settings->frameTimeOff->activeSelf());
    EXPECT_TRUE(settings->hintsOff->activeSelf());
}

TEST_F(AddedRowsTest, OddSavedValuesShowAsTheDefaultOrStepOnFromWhereTheyAre) {
    engine::Prefs::setString(keys::resolution, "wide");
    // A text is saved where the dialog keeps a number, and the row still opens as WINDOW.
    engine::Prefs::setString(keys::windowmode, "yes");
    engine::Prefs::setFloat(keys::uiscale, 0.8f);
    engine::Prefs::setFloat(keys::mastervolume, 7);
    openAll();
    EXPECT_EQ(labels(), "WINDOW 1280x720 High 80%");
    EXPECT_FLOAT_EQ(settings->masterSlider->value(), 1);
    EXPECT_FLOAT_EQ(board->masterVolume, 1);  // held within 0..1
    // From 0.8 the press goes to the next larger choice, 0.9. From 1.5 there is no larger one, so
    // it wraps to the smallest, 0.75. The key is changed while the dialog is open, so each press
    // must start from the saved value.
    settings->UiScaleNext();
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::uiscale), 0.9f);
    engine::Prefs::setFloat(keys::uiscale, 1.5f);
    settings->UiScaleNext();
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::uiscale), 0.75f);
    engine::Prefs::setString(keys::resolution, "3840x2160");
    // The saved size has no larger choice to step to, so the row starts over at its first,
    // 1280x720.
    settings->ResolutionNext();
    EXPECT_EQ(engine::Prefs::getString(keys::resolution), "1280x720");
}

TEST_F(GameSettingsTest, TheSliderWritesTheTiltSensitivity) {
    open();
    // Setting the value fires the listener added in open(), which saves it; this is the opposite
    // direction to the tests that open with a saved tilt.
    tilt->setValue(0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::tiltsens), 0.4f);
}

}  // namespace
