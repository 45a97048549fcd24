// GameSettings: none of its operations clicks; each toggle logs the key's value from before the change.
#include "game/menus/game_settings.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "game/menus/menu_actions.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"

/// One of the two on/off audio settings: its key, its log text, its pair of objects and its channel.
struct GameSettings::AudioSetting {
    std::string_view key;
    const char* logLabel;
    engine::ObjectRef GameSettings::*active;
    const char* activeField;
    engine::ObjectRef GameSettings::*inactive;
    const char* inactiveField;
    bool effectsChannel;  // source2; else the music channel source1
};

const GameSettings::AudioSetting GameSettings::effectsSetting{.key = keys::sounds,
                                                              .logLabel = "sound pref in fun: ",
                                                              .active = &GameSettings::soundActive,
                                                              .activeField = "soundActive",
                                                              .inactive = &GameSettings::soundInActive,
                                                              .inactiveField = "soundInActive",
                                                              .effectsChannel = true};
const GameSettings::AudioSetting GameSettings::musicSetting{.key = keys::music,
                                                            .logLabel = "music pref in fun: ",
                                                            .active = &GameSettings::musicActive,
                                                            .activeField = "musicActive",
                                                            .inactive = &GameSettings::musicInActive,
                                                            .inactiveField = "musicInActive",
                                                            .effectsChannel = false};

void GameSettings::describe(engine::TypeBuilder<GameSettings>& t) {
    t.field("sound", &GameSettings::sound, "the sound board whose channels the settings switch");
    t.field("soundActive", &GameSettings::soundActive, "shown while sound effects are on");
    t.field("soundInActive", &GameSettings::soundInActive, "shown while sound effects are off");
    t.field("musicActive", &GameSettings::musicActive, "shown while music is on");
    t.field("musicInActive", &GameSettings::musicInActive, "shown while music is off");
    t.field("tiltslider", &GameSettings::tiltslider, "the tilt sensitivity slider");
    t.field("Manual", &GameSettings::Manual, "shown while the transmission is manual");
    t.field("Automatic", &GameSettings::Automatic, "shown while the transmission is automatic");
    t.field("ShadowOn", &GameSettings::ShadowOn, "shown while shadows are on");
    t.field("ShadowOff", &GameSettings::ShadowOff, "shown while shadows are off");
    t.op("SetDefaultPrefs", &GameSettings::SetDefaultPrefs);
    t.op("soundNext", &GameSettings::soundNext);
    t.op("MusicNext", &GameSettings::MusicNext);
    t.op("TiltSensitivity", &GameSettings::TiltSensitivity);
    t.op("TransmissionControl", &GameSettings::TransmissionControl);
    t.op("ShadowNext", &GameSettings::ShadowNext);
}

void GameSettings::validate(engine::SceneCheck& check) const {
    menus::require(check, sound, "sound", "the sound board, a SoundManager");
    menus::require(check, soundActive, "soundActive", "the sound-on object");
    menus::require(check, soundInActive, "soundInActive", "the sound-off object");
    menus::require(check, musicActive, "musicActive", "the music-on object");
    menus::require(check, musicInActive, "musicInActive", "the music-off object");
    menus::require(check, tiltslider, "tiltslider", "the tilt slider, a Slider");
    menus::require(check, Manual, "Manual", "the manual-transmission object");
    menus::require(check, Automatic, "Automatic", "the automatic-transmission object");
    menus::require(check, ShadowOn, "ShadowOn", "the shadows-on object");
    menus::require(check, ShadowOff, "ShadowOff", "the shadows-off object");
}

void GameSettings::awake() {
    using engine::Prefs;
    SetDefaultPrefs();
    showAudio(effectsSetting, !keys::switchedOff(keys::sounds));
    showAudio(musicSetting, !keys::switchedOff(keys::music));
    showShadows(Prefs::getInt(keys::shadows) == 1);
    // Showing the saved value must not save it again: a slider holds it inside its range, and a saved value
    // outside that range stays as it was until the player moves the slider.
    if (tiltslider)
        tiltslider->setValueWithoutNotify(Prefs::getFloat(keys::tiltsens));
    else
        missing("tiltslider");
    const bool automatic = Prefs::getInt(keys::transmission) == 1;
    menus::setShown(*this, Automatic, "Automatic", automatic);
    menus::setShown(*this, Manual, "Manual", !automatic);
}

void GameSettings::SetDefaultPrefs() {
    using engine::Prefs;
    if (!Prefs::hasKey(keys::sounds)) Prefs::setInt(keys::sounds, 0);
    if (!Prefs::hasKey(keys::music)) Prefs::setInt(keys::music, 0);
    if (!Prefs::hasKey(keys::tiltsens)) Prefs::setFloat(keys::tiltsens, 1.0f);
    if (!Prefs::hasKey(keys::transmission)) Prefs::setInt(keys::transmission, 1);
    if (!Prefs::hasKey(keys::shadows)) {
        engine::QualitySettings::setLevel(qualityWithoutShadows);
        Prefs::setInt(keys::shadows, 0);
    }
}

void GameSettings::showAudio(const AudioSetting& setting, bool on) {
    menus::setShown(*this, this->*setting.active, setting.activeField, on);
    menus::setShown(*this, this->*setting.inactive, setting.inactiveField, !on);
    if (!sound) return (void)missing("sound");
    const auto& channel = setting.effectsChannel ? sound->source2 : sound->source1;
    if (!channel) return (void)sound->missing(setting.effectsChannel ? "source2" : "source1");
    channel->setEnabled(on);
}

void GameSettings::toggleAudio(const AudioSetting& setting) {
    const int before = engine::Prefs::getInt(setting.key);
    engine::Log::info(setting.logLabel + std::to_string(before));
    const bool nowOn = before == 1;
    engine::Prefs::setInt(setting.key, nowOn ? 0 : 1);
    showAudio(setting, nowOn);
}

void GameSettings::soundNext() { toggleAudio(effectsSetting); }
void GameSettings::MusicNext() { toggleAudio(musicSetting); }

void GameSettings::TiltSensitivity() {
    if (!tiltslider) return (void)missing("tiltslider");
    engine::Prefs::setFloat(keys::tiltsens, tiltslider->value());
}

void GameSettings::TransmissionControl() {
    engine::Log::info("trans pref in fun: " + std::to_string(engine::Prefs::getInt(keys::transmission)));
    const bool toAutomatic = menus::shown(*this, Manual, "Manual");
    menus::setShown(*this, Automatic, "Automatic", toAutomatic);
    menus::setShown(*this, Manual, "Manual", !toAutomatic);
    engine::Prefs::setInt(keys::transmission, toAutomatic ? 1 : 2);
}

void GameSettings::showShadows(bool on) {
    menus::setShown(*this, ShadowOn, "ShadowOn", on);
    menus::setShown(*this, ShadowOff, "ShadowOff", !on);
    engine::QualitySettings::setLevel(on ? qualityWithShadows : qualityWithoutShadows);
}

void GameSettings::ShadowNext() {
    const int before = engine::Prefs::getInt(keys::shadows);
    engine::Log::info("shadows pref in fun: " + std::to_string(before));
    const bool turnOn = before != 1;
    showShadows(turnOn);
    engine::Prefs::setInt(keys::shadows, turnOn ? 1 : 0);
}

BUSLINE_REGISTER(GameSettings)
