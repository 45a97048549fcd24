// The settings dialog: the five defaults on a fresh install, saved values shown as they are, the sound and
// music toggles with their channels, the transmission decided by the display, shadows with the quality level.
#include "game/menus/game_settings.h"

#include <gtest/gtest.h>

#include "engine/render/quality.h"
#include "engine/ui/slider.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

struct GameSettingsTest : MenuTest {
    GameSettings* settings = nullptr;
    engine::ui::Slider* tilt = nullptr;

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
        tilt->onValueChanged.push_back({engine::ComponentRef(settings), "TiltSensitivity", {}, true});
        settings->tiltslider = tilt;
        go(Menu);
        frames(1);
    }
    /// What the dialog shows: "sound music transmission shadows", each "on"/"off" or "auto"/"manual" ("?" for
    /// a pair that does not show exactly one of its two objects).
    std::string shown() const {
        auto pair = [](const engine::ObjectRef& a, const engine::ObjectRef& b, const char* ta, const char* tb) {
            if (a->activeSelf() == b->activeSelf()) return std::string("?");
            return std::string(a->activeSelf() ? ta : tb);
        };
        return pair(settings->soundActive, settings->soundInActive, "on", "off") + " " +
               pair(settings->musicActive, settings->musicInActive, "on", "off") + " " +
               pair(settings->Automatic, settings->Manual, "auto", "manual") + " " +
               pair(settings->ShadowOn, settings->ShadowOff, "on", "off");
    }
};

TEST_F(GameSettingsTest, AFreshInstallWritesTheFiveDefaultsAndShowsThem) {
    engine::QualitySettings::setLevel(5);
    open();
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
    const Case cases[] = {
        {1, 1, 0.3f, 2, 1, "off off manual on", 4, 0.3f},
        {2, 0, 0.0f, 1, 0, "on on auto off", 3, 0.0f},
        {0, 1, 0.75f, 7, 5, "on off manual off", 3, 0.75f},
        {0, 0, 3.0f, 1, 0, "on on auto off", 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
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
        EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::tiltsens), c.tilt);
        EXPECT_EQ(engine::Prefs::getInt(keys::transmission), c.transmission);
        EXPECT_EQ(engine::Prefs::getInt(keys::shadows), c.shadows);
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
    EXPECT_EQ(engine::Log::lines(),
              (std::vector<std::string>{"sound pref in fun: 0", "sound pref in fun: 1", "music pref in fun: 0"}));
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GameSettingsTest, TransmissionFollowsTheDisplayAndShadowsTheKey) {
    engine::Prefs::setInt(keys::transmission, 7);
    engine::Prefs::setInt(keys::shadows, 5);
    open();
    engine::Log::clear();
    settings->TransmissionControl();
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission), 1);
    settings->TransmissionControl();
    EXPECT_EQ(engine::Prefs::getInt(keys::transmission), 2);
    EXPECT_EQ(shown(), "on on manual off");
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

TEST_F(GameSettingsTest, TheSliderWritesTheTiltSensitivity) {
    open();
    tilt->setValue(0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(keys::tiltsens), 0.4f);
}

}  // namespace
