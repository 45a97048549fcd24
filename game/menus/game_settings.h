// GameSettings: the settings dialog of the main menu. On a fresh install it writes the defaults of the five
// setting keys; it shows each setting with a pair of objects, switches the sound board's two channels and the
// rendering quality level at once, and saves every change. Beside those five it runs the player's volumes,
// window mode and size, quality, frame time, UI scale and hints rows, and the key page (one KeyBindingRow per
// action, and the reset); each added row may be left out of a dialog, an empty reference leaves it alone.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shared/saved_keys.h"

class SoundManager;

class GameSettings : public engine::Component {
    BUSLINE_COMPONENT(GameSettings)
public:
    engine::Handle<SoundManager> sound;             ///< its music (source1) and effects (source2) channels are switched
    engine::ObjectRef soundActive;                  ///< shown while sound effects are on
    engine::ObjectRef soundInActive;                ///< shown while they are off
    engine::ObjectRef musicActive;                  ///< shown while music is on
    engine::ObjectRef musicInActive;                ///< shown while it is off
    engine::Handle<engine::ui::Slider> tiltslider;  ///< tilt sensitivity
    engine::ObjectRef Manual;                       ///< shown while the transmission is manual
    engine::ObjectRef Automatic;                    ///< shown while it is automatic
    engine::ObjectRef ShadowOn;                     ///< shown while shadows are on
    engine::ObjectRef ShadowOff;                    ///< shown while they are off
    engine::Handle<engine::ui::Slider> masterSlider;   ///< master volume, 0..1
    engine::Handle<engine::ui::Slider> musicSlider;    ///< music volume, 0..1
    engine::Handle<engine::ui::Slider> effectsSlider;  ///< effects volume, 0..1
    engine::Handle<engine::ui::Text> windowModeLabel;  ///< "WINDOW" or "FULL SCREEN"
    engine::Handle<engine::ui::Text> resolutionLabel;  ///< the window size, "1280x720"
    engine::Handle<engine::ui::Text> qualityLabel;     ///< the quality preset's name
    engine::Handle<engine::ui::Text> uiScaleLabel;     ///< the UI scale, "100%"
    engine::ObjectRef frameTimeOn, frameTimeOff;       ///< shown while the frame time shows, respectively not
    engine::ObjectRef hintsOn, hintsOff;               ///< shown while first-time hints are on, respectively off
    engine::ObjectRef generalPage, keysPage;           ///< the two pages of the dialog
    engine::ObjectRef generalTab, keysTab;             ///< the marks of the page that shows
    engine::Handle<engine::ui::Text> keysStatus;       ///< the key page's status line

    /// The window sizes the resolution row steps through.
    static constexpr std::array<std::string_view, 7> kResolutions{"1280x720",  "1366x768",  "1600x900", "1920x1080",
                                                                  "2560x1080", "2560x1440", "3840x2160"};
    /// The UI scales the row steps through.
    static constexpr std::array<float, 6> kUiScales{0.75f, 0.9f, 1.0f, 1.15f, 1.3f, 1.5f};

    /// Quality level without shadows, and with them.
    static constexpr int qualityWithoutShadows = keys::qualityWithoutShadows;
    static constexpr int qualityWithShadows = keys::qualityWithShadows;

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// Writes the default of every setting key that is absent; a missing "shadows" also sets quality level 3.
    void SetDefaultPrefs();
    /// Sound effects on or off.
    void soundNext();
    /// Music on or off.
    void MusicNext();
    /// "tiltsens" = the slider's value.
    void TiltSensitivity();
    /// Automatic or manual, decided by what the dialog shows.
    void TransmissionControl();
    /// Shadows on (quality level 4) or off (quality level 3).
    void ShadowNext();

    /// The volume sliders: save the value and apply it to every sound through the sound board.
    void MasterVolume();
    void MusicVolume();
    void EffectsVolume();
    /// Window or full screen, applied to the window at once (a headless run has none and only saves it).
    void WindowModeNext();
    /// The next window size of the list, applied at once while in a window.
    void ResolutionNext();
    /// The next quality preset (after the last, the first); shadows follow the preset.
    void QualityNext();
    void FrameTimeNext();
    /// First-time hints on or off (the saved "hints").
    void HintsNext();
    /// The next UI scale of the list, applied to every canvas at once.
    void UiScaleNext();
    /// Every key back to its default.
    void ResetKeys();
    void ShowGeneral();
    void ShowKeys();

private:
    struct AudioSetting;
    static const AudioSetting effectsSetting, musicSetting;
    /// Shows an on/off audio setting with its pair of objects; its channel plays exactly while it is on.
    void showAudio(const AudioSetting& setting, bool on);
    /// Toggles an on/off audio setting (1 = off) and logs the value it had.
    void toggleAudio(const AudioSetting& setting);
    void showShadows(bool on);
    void showAdded();
    void showPage(bool keys);
    void volumeChanged(const engine::Handle<engine::ui::Slider>& slider, std::string_view key);
    void applyDisplay();
    void setQuality(int level);
};
