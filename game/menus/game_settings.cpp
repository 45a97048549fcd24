// GameSettings: none of its operations clicks; each toggle logs the key's value from before the change.
#include "game/menus/game_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/platform/display.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_map.h"
#include "game/menus/menu_actions.h"
#include "game/shared/player_settings.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"

/// One of the two on/off audio settings: its key, its log text, its pair of objects and its channel.
struct GameSettings::AudioSetting {
    std::string_view key;
    const char* logLabel;
    // A pointer to member, not an object: the two descriptions are static and shared, and
    // showAudio applies them to its own instance with this->*.
    engine::ObjectRef GameSettings::*active;
    // The field's name as text, passed along with the reference so that setShown knows which field
    // it is dealing with; it must match the member beside it.
    const char* activeField;
    engine::ObjectRef GameSettings::*inactive;
    const char* inactiveField;
    bool effectsChannel;  // source2; else the music channel source1
};

// Both descriptions are constant and hold no state. Whether a channel is on lives only in the
// saved key, where toggleAudio writes 0 for on and 1 for off.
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
    t.field("masterSlider", &GameSettings::masterSlider, "master volume slider, 0..1");
    t.field("musicSlider", &GameSettings::musicSlider, "music volume slider, 0..1");
    t.field("effectsSlider", &GameSettings::effectsSlider, "effects volume slider, 0..1");
    t.field("windowModeLabel", &GameSettings::windowModeLabel, "shows WINDOW or FULL SCREEN");
    t.field("resolutionLabel", &GameSettings::resolutionLabel, "shows the window size");
    t.field("qualityLabel", &GameSettings::qualityLabel, "shows the quality preset");
    t.field("uiScaleLabel", &GameSettings::uiScaleLabel, "shows the UI scale");
    t.field("frameTimeOn", &GameSettings::frameTimeOn, "shown while the frame time shows");
    t.field("frameTimeOff", &GameSettings::frameTimeOff, "shown while the frame time is hidden");
    t.field("hintsOn", &GameSettings::hintsOn, "shown while first-time hints are on");
    t.field("hintsOff", &GameSettings::hintsOff, "shown while first-time hints are off");
    t.field("generalPage", &GameSettings::generalPage, "the page of sound and display settings");
    t.field("keysPage", &GameSettings::keysPage, "the page of key bindings");
    t.field("generalTab", &GameSettings::generalTab, "mark shown while the general page shows");
    t.field("keysTab", &GameSettings::keysTab, "mark shown while the key page shows");
    t.field("keysStatus", &GameSettings::keysStatus, "the key page's status line");
    t.op("SetDefaultPrefs", &GameSettings::SetDefaultPrefs);
    t.op("soundNext", &GameSettings::soundNext);
    t.op("MusicNext", &GameSettings::MusicNext);
    t.op("TiltSensitivity", &GameSettings::TiltSensitivity);
    t.op("TransmissionControl", &GameSettings::TransmissionControl);
    t.op("ShadowNext", &GameSettings::ShadowNext);
    t.op("MasterVolume", &GameSettings::MasterVolume);
    t.op("MusicVolume", &GameSettings::MusicVolume);
    t.op("EffectsVolume", &GameSettings::EffectsVolume);
    t.op("WindowModeNext", &GameSettings::WindowModeNext);
    t.op("ResolutionNext", &GameSettings::ResolutionNext);
    t.op("QualityNext", &GameSettings::QualityNext);
    t.op("FrameTimeNext", &GameSettings::FrameTimeNext);
    t.op("HintsNext", &GameSettings::HintsNext);
    t.op("UiScaleNext", &GameSettings::UiScaleNext);
    t.op("ResetKeys", &GameSettings::ResetKeys);
    t.op("ShowGeneral", &GameSettings::ShowGeneral);
    t.op("ShowKeys", &GameSettings::ShowKeys);
}

// Only the older fields are required. The volume sliders, labels, pages, tabs and the frame-time
// and hint marks may stay empty, because the code that fills them passes over an empty reference.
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
    // Has to come first: the reads below expect every one of these keys to exist, and on a first
    // run this is what creates them.
    SetDefaultPrefs();
    showAudio(effectsSetting, !keys::switchedOff(keys::sounds));
    showAudio(musicSetting, !keys::switchedOff(keys::music));
    // Shadows are saved the other way round from the audio keys: here 1 means on.
    showShadows(Prefs::getInt(keys::shadows) == 1);
    // Showing the saved value must not save it again: a slider holds it inside its range, and a saved value
    // outside that range stays as it was until the player moves the slider.
    if (tiltslider)
        tiltslider->setValueWithoutNotify(Prefs::getFloat(keys::tiltsens));
    else
        missing("tiltslider");
    const bool automatic = Prefs::getInt(keys::transmission) == static_cast<int>(keys::Transmission::Automatic);
    menus::setShown(*this, Automatic, "Automatic", automatic);
    menus::setShown(*this, Manual, "Manual", !automatic);
    // Follows showShadows because the quality label shows the level in force, which that call has
    // just set.
    showAdded();
    showPage(false);
}

// Writes only keys that are absent, so a repeated call leaves the player's choices alone. The 0
// stored for both audio keys means on.
void GameSettings::SetDefaultPrefs() {
    using engine::Prefs;
    if (!Prefs::hasKey(keys::sounds)) Prefs::setInt(keys::sounds, 0);
    if (!Prefs::hasKey(keys::music)) Prefs::setInt(keys::music, 0);
    if (!Prefs::hasKey(keys::tiltsens)) Prefs::setFloat(keys::tiltsens, 1.0f);
    if (!Prefs::hasKey(keys::transmission))
        Prefs::setInt(keys::transmission, static_cast<int>(keys::Transmission::Automatic));
    // A first run also sets the quality level, so that the picture agrees with the saved "shadows
    // off" even when this is called on its own.
    if (!Prefs::hasKey(keys::shadows)) {
        engine::QualitySettings::setLevel(qualityWithoutShadows);
        Prefs::setInt(keys::shadows, 0);
    }
}

// Switches both the pair of marks and the sound channel. The marks come first, so they still show
// the right state when the sound board or its channel is missing and the method leaves early.
void GameSettings::showAudio(const AudioSetting& setting, bool on) {
    menus::setShown(*this, this->*setting.active, setting.activeField, on);
    menus::setShown(*this, this->*setting.inactive, setting.inactiveField, !on);
    if (!sound) return (void)missing("sound");
    const auto& channel = setting.effectsChannel ? sound->source2 : sound->source1;
    if (!channel) return (void)sound->missing(setting.effectsChannel ? "source2" : "source1");
    channel->setEnabled(on);
}

// Only a stored 1 counts as off. From 1 the key becomes 0 and the channel comes on; from 0, or any
// other number, it becomes 1 and the channel goes off.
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

// The direction comes from what is on screen, not from the saved key: if the Manual object is
// shown, the choice becomes automatic, otherwise manual. awake sets both objects from the key,
// which keeps the two in step.
void GameSettings::TransmissionControl() {
    engine::Log::info("trans pref in fun: " + std::to_string(engine::Prefs::getInt(keys::transmission)));
    const bool toAutomatic = menus::shown(*this, Manual, "Manual");
    menus::setShown(*this, Automatic, "Automatic", toAutomatic);
    menus::setShown(*this, Manual, "Manual", !toAutomatic);
    const auto chosen = toAutomatic ? keys::Transmission::Automatic : keys::Transmission::Manual;
    engine::Prefs::setInt(keys::transmission, static_cast<int>(chosen));
}

// More than a display change: it also sets the quality level to one of two fixed levels. Code that
// has just chosen a preset must therefore not call it, and setQuality switches the two objects
// itself.
void GameSettings::showShadows(bool on) {
    menus::setShown(*this, ShadowOn, "ShadowOn", on);
    menus::setShown(*this, ShadowOff, "ShadowOff", !on);
    engine::QualitySettings::setLevel(on ? qualityWithShadows : qualityWithoutShadows);
}

void GameSettings::ShadowNext() {
    // Any value but 1 counts as off, so the first press after the default of 0 turns shadows on.
    const int before = engine::Prefs::getInt(keys::shadows);
    engine::Log::info("shadows pref in fun: " + std::to_string(before));
    const bool turnOn = before != 1;
    showShadows(turnOn);
    engine::Prefs::setInt(keys::shadows, turnOn ? 1 : 0);
    // A chosen quality preset follows: the shadows row and the quality row never disagree.
    if (engine::Prefs::hasKey(keys::quality)) engine::Prefs::setInt(keys::quality, engine::QualitySettings::level());
    showAdded();
}

// ---- the added rows ----

namespace {
// An empty label is skipped without a report, unlike the older rows, which go through missing or
// setShown.
void setLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}
// Each side is tested by itself, so a row may have only one of its two objects.
void setPair(const engine::ObjectRef& on, const engine::ObjectRef& off, bool isOn) {
    if (on) on->setActive(isOn);
    if (off) off->setActive(!isOn);
}
// Rounds to the nearest whole number before the cast: 1.256 becomes "126%", where the cast alone
// would cut it to 125.
std::string percent(float scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))) + "%"; }
}  // namespace

// Refreshes all the added rows at once from the saved values, so callers store their change before
// calling it. The sliders are set without notification, or showing a volume would run the volume
// operations and save it again.
void GameSettings::showAdded() {
    const auto volumes = settings::savedVolumes();
    if (masterSlider) masterSlider->setValueWithoutNotify(volumes.master);
    if (musicSlider) musicSlider->setValueWithoutNotify(volumes.music);
    if (effectsSlider) effectsSlider->setValueWithoutNotify(volumes.effects);
    const engine::DisplayMode display = settings::savedDisplay({1280, 720});
    setLabel(windowModeLabel, display.fullscreen ? "FULL SCREEN" : "WINDOW");
    setLabel(resolutionLabel, settings::sizeText(display.size));
    // Taken from the quality settings in force, not from the saved key, which may not exist yet.
    setLabel(qualityLabel, engine::QualitySettings::current().name);
    setLabel(uiScaleLabel, percent(settings::savedUiScale()));
    setPair(frameTimeOn, frameTimeOff, settings::shownUnlessZero(keys::frametime));
    setPair(hintsOn, hintsOff, settings::shownUnlessZero(keys::hints));
}

// One flag drives both pairs, so a page and its tab mark cannot come apart; false, as awake passes
// it, shows the general page.
void GameSettings::showPage(bool keys) {
    setPair(keysPage, generalPage, keys);
    setPair(keysTab, generalTab, keys);
}

void GameSettings::ShowGeneral() { showPage(false); }
void GameSettings::ShowKeys() { showPage(true); }

// The new volume is stored before ApplyVolumes, because that call is handed neither the slider nor
// its value. With no sound board the volume is still saved and only the report follows.
void GameSettings::volumeChanged(const engine::Handle<engine::ui::Slider>& slider, std::string_view key) {
    if (!slider) return;
    engine::Prefs::setFloat(key, slider->value());
    if (sound)
        sound->ApplyVolumes();
    else
        missing("sound");
}

void GameSettings::MasterVolume() { volumeChanged(masterSlider, keys::mastervolume); }
void GameSettings::MusicVolume() { volumeChanged(musicSlider, keys::musicvolume); }
void GameSettings::EffectsVolume() { volumeChanged(effectsSlider, keys::effectsvolume); }

// Works from the saved values, so WindowModeNext and ResolutionNext write their key first. If the
// request fails the saved choice is kept, and the labels then show that choice rather than what is
// on screen.
void GameSettings::applyDisplay() {
    const engine::DisplayMode mode = settings::savedDisplay({1280, 720});
    if (!engine::Display::request(mode)) engine::Log::info("display settings saved; no window to apply them to");
    showAdded();
}

void GameSettings::WindowModeNext() {
    // The toggle starts from the saved mode, not from the window's present state, so it always
    // moves away from what the label shows.
    const bool fullscreen = settings::savedDisplay({1280, 720}).fullscreen;
    const auto next = fullscreen ? keys::WindowMode::Window : keys::WindowMode::Fullscreen;
    engine::Prefs::setInt(keys::windowmode, static_cast<int>(next));
    applyDisplay();
}

void GameSettings::ResolutionNext() {
    const std::string now = settings::sizeText(settings::savedDisplay({1280, 720}).size);
    auto it = std::find(kResolutions.begin(), kResolutions.end(), now);
    // Moves to the following entry and wraps to the first after the last. A saved size that is not
    // in the list also leads to the first; the end test comes before std::next, which must not be
    // applied to end().
    const std::string_view next =
        it == kResolutions.end() || std::next(it) == kResolutions.end() ? kResolutions.front() : *std::next(it);
    engine::Prefs::setString(keys::resolution, next);
    applyDisplay();
}

// Shared path for a preset change: level, both saved keys, the shadow marks and the labels move
// together, so the shadows row follows what the preset says about shadows.
void GameSettings::setQuality(int level) {
    engine::QualitySettings::setLevel(level);
    // Read back instead of saving the argument, so the key holds the level that the quality
    // settings report.
    const int applied = engine::QualitySettings::level();
    engine::Prefs::setInt(keys::quality, applied);
    const bool shadowsOn = engine::QualitySettings::shadows();
    engine::Prefs::setInt(keys::shadows, shadowsOn ? 1 : 0);
    menus::setShown(*this, ShadowOn, "ShadowOn", shadowsOn);
    menus::setShown(*this, ShadowOff, "ShadowOff", !shadowsOn);
    showAdded();
}

void GameSettings::QualityNext() {
    const int count = static_cast<int>(engine::QualitySettings::presets().size());
    // With four presets, level 3 gives (3 + 1) % 4 = 0. The modulo needs at least one preset.
    setQuality((engine::QualitySettings::level() + 1) % count);
}

void GameSettings::FrameTimeNext() {
    // Reads the key through the same function that showAdded uses for the marks, so a press always
    // reverses what the row shows.
    engine::Prefs::setInt(keys::frametime, settings::shownUnlessZero(keys::frametime) ? 0 : 1);
    showAdded();
}

void GameSettings::HintsNext() {
    engine::Prefs::setInt(keys::hints, settings::shownUnlessZero(keys::hints) ? 0 : 1);
    showAdded();
}

void GameSettings::UiScaleNext() {
    const float now = settings::savedUiScale();
    // The next scale above the saved one; after the largest, the smallest.
    float next = kUiScales.front();
    // Taking the first larger entry is only right while kUiScales is in ascending order. With
    // entries 1, 1.25 and 1.5, a saved 1.25 gives 1.5, and 1.5 finds nothing larger and keeps the
    // front entry, 1.
    for (float s : kUiScales)
        if (s > now + 0.001f) {
            next = s;
            break;
        }
    engine::Prefs::setFloat(keys::uiscale, next);
    // Applied to the canvas at once as well as saved, so the menu changes size on the press
    // itself.
    engine::ui::Canvas::setUserScale(next);
    showAdded();
}

void GameSettings::ResetKeys() {
    // A capture still waiting for a key is ended before the defaults return, so that it cannot put
    // a new binding on top of them.
    engine::ui::KeyMap::cancelCapture();
    engine::ui::KeyMap::resetDefaults();
    engine::Log::info("keys back to their defaults");
    setLabel(keysStatus, "Every key is back to its default");
}

BUSLINE_REGISTER(GameSettings)
