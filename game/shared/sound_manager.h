// SoundManager: the sound board every scene holds. It plays the interface and driving sounds on a music channel
// and an effects channel after checking the saved sound settings, so callers never check them, and it silences
// and restores both channels (and the rail engine sounds) when a dialog stops the game.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class SoundManager : public engine::Component {
    BUSLINE_COMPONENT(SoundManager)
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    engine::Handle<engine::AudioSource> source1;  ///< music channel: background music and the radio
    engine::Handle<engine::AudioSource> source2;  ///< effects channel
    Clip buttonclick;
    Clip HornSoundclip;
    Clip blinksound;
    std::vector<Clip> radiosounds;  ///< radio tracks, played in list order
    int count = 0;                  ///< index of the radio track the next press plays
    Clip busdoorOpen;
    Clip walkieTalkieSound;
    Clip trainBrakeSound;
    Clip passengerSound;
    float masterVolume = 1;  ///< code: the player's volumes as the board applied them last (0 silent, 1 full)
    float musicVolume = 1;
    float effectsVolume = 1;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// One-shot of the button click on the effects channel.
    void ButtonClickSound();
    /// Starts the horn from the beginning as the effects channel's own clip.
    void HornSound();
    /// Stops the horn (the effects channel's own clip).
    void HornSoundoff();
    /// One-shot of one indicator tick.
    void signalBlinkSounds();
    /// One-shot of the brake squeal when speed is at least 5 and the effects channel's own clip is silent.
    void trainBrakeSounds(float speed);
    /// One-shot of the passengers at a station.
    void passengerSounds();
    /// One-shot of the bus door, whether it opens or closes.
    void BusDoorOpenSound(bool isOpen);
    /// Army check post: true plays the radio chatter at half volume unless the effects channel is busy;
    /// false (or busy) brings the effects volume back to 1.
    void CheckPostSound(bool isActive);
    /// Next radio track on the music channel; after the last one a press plays nothing and starts over.
    void RadioSounds();
    /// Enables (true) or disables (false) both channels and tells the rail engine sounds.
    void pauseSounds(bool isPause);
    /// Enables or disables the effects channel.
    void PauseSound(bool isStop);
    /// Enables or disables the music channel.
    void PauseMusic(bool isStop);
    /// The saved volumes to every sound: music to the music channel, effects to every other source.
    void ApplyVolumes();

private:
    /// The channel behind a reference, or nullptr with the missing reference reported.
    engine::AudioSource* channel(const engine::Handle<engine::AudioSource>& source, std::string_view field) const;
    /// The effects channel when effects are on and the channel is set.
    engine::AudioSource* effects() const;
    void oneShot(const Clip& clip);
};
