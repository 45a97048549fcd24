// TrainSoundController: the engine sound of a rail car. Every frame its volume and pitch follow the car's speed
// (full volume at 37.5 m/s, pitch 0.8 up to 16 m/s rising to 1.2 at 24 m/s); with sound effects switched off it
// is disabled at creation and left alone. The run-wide PauseTrainEvent silences it while a dialog stops the game.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

class TrainSoundController : public engine::Component {
    BUSLINE_COMPONENT(TrainSoundController)
public:
    /// false when a dialog stops the game, true when play resumes.
    static engine::RunEvent<bool> PauseTrainEvent;

    engine::Handle<engine::AudioSource> engineAudio;  ///< code, at creation: the audio source on this object

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Enables the engine sound for true and disables it for false (whatever the sound setting says).
    void PauseSound(bool isActive);

    /// The engine sound is at full volume from this speed on, m/s.
    static constexpr float kFullVolumeSpeed = 1.5f * 25.0f;
    /// Speed divided by this is the pitch, before it is held within kMinPitch..kMaxPitch, m/s.
    static constexpr float kPitchSpeed = 20.0f;
    static constexpr float kMinPitch = 0.8f;
    static constexpr float kMaxPitch = 1.2f;
};
