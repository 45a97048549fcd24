// GameSettings: the settings dialog of the main menu. On a fresh install it writes the defaults of the five
// setting keys; it shows each setting with a pair of objects, switches the sound board's two channels and the
// rendering quality level at once, and saves every change.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/ui/slider.h"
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

private:
    struct AudioSetting;
    static const AudioSetting effectsSetting, musicSetting;
    /// Shows an on/off audio setting with its pair of objects; its channel plays exactly while it is on.
    void showAudio(const AudioSetting& setting, bool on);
    /// Toggles an on/off audio setting (1 = off) and logs the value it had.
    void toggleAudio(const AudioSetting& setting);
    void showShadows(bool on);
};
