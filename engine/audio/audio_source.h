// An audio source: one own clip with volume, pitch and loop, plus overlapping one-shots.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
    BUSLINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    /// Heard at the player's music volume; else at the effects volume (AudioMix).
    bool music = false;
    /// Heard from the object's place in the world (see AudioListener), not at the listener's ear.
    bool spatial = false;
    /// m: a spatial source is at full volume up to this distance and halves with every doubling beyond it.
    float minDistance = 10.0f;

    /// Starts the own clip from the beginning (nothing when disabled or without a clip).
    void Play();
    void Stop();
    /// Plays a clip over whatever the source plays; does not touch the own clip.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& c, float volumeScale = 1.0f);
    /// The own clip is sounding: measured in real time against the clip's length at this pitch.
    bool isPlaying() const;
    void setVolume(float v);
    /// What is heard: the own volume times the player's master and music or effects volume.
    float heardVolume() const;
    void setPitch(float p);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    double startedAt_ = -1;  // unscaled time the own clip started, -1 when stopped
};

}  // namespace engine
